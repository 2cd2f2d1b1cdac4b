#pragma once

namespace tavrin {

// Whether the process's locale (LC_CTYPE, as set from the environment) uses UTF-8.
bool locale_charset_is_utf8();

}  // namespace tavrin
