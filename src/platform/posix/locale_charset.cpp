#include "platform/posix/locale_charset.h"

#include <langinfo.h>
#include <strings.h>

namespace tavrin {

bool locale_charset_is_utf8() {
  const char* charset = nl_langinfo(CODESET);
  return charset != nullptr &&
         (strcasecmp(charset, "UTF-8") == 0 || strcasecmp(charset, "utf8") == 0);
}

}  // namespace tavrin
