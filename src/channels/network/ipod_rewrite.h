#pragma once

#include <string>

namespace tavrin {

// A phone sends (ENTER) for "{ENTER}": "(" and ")" become braces, and a
// doubled "((" or "))" stands for the plain parenthesis.
std::string ipod_rewrite(const std::string& text);

}  // namespace tavrin
