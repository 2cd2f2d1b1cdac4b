#pragma once

#include <QString>
#include <string>

#include "base/code_page.h"

namespace tavrin {

inline QString to_unicode(const std::string& text) {
  return QString::fromStdString(cp1252_to_utf8(text));
}

inline std::string from_unicode(const QString& text) { return utf8_to_cp1252(text.toStdString()); }

}  // namespace tavrin
