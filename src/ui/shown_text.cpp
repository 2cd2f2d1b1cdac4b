/*
 * Turns raw byte strings into display text: filter entries are cut, escaped and converted from the
 * code page, and trace lines show control characters as Unicode control pictures.
 */
#include "ui/shown_text.h"

#include "core/notation.h"
#include "platform/qt/code_page.h"

namespace tavrin {

QString shown_entry(const std::string& entry, int longest) {
  const size_t cut = static_cast<size_t>(longest);
  std::string part = entry.size() > cut ? entry.substr(0, cut) : entry;
  part = escape_control_codes(part);
  // Any zero byte still present after escaping is shown as the {ASCII:0} escape.
  replace_all(part, std::string(1, '\0'), "{ASCII:0}");
  QString shown = to_unicode(part);
  // The length given is the whole entry's, counted before escaping; e.g. a 1000-byte entry with
  // longest 300 shows its first 300 bytes, then "… (1000 bytes)".
  if (entry.size() > cut) shown += QString::fromUtf8("\u2026 (%1 bytes)").arg(entry.size());
  return shown;
}

QString shown_trace_line(const std::string& line) {
  QString shown = to_unicode(line);
  for (QChar& c : shown) {
    // U+2400 plus the code lands in the Control Pictures block, so CR (13) becomes U+240D.
    if (c.unicode() < 32) c = QChar(0x2400 + c.unicode());
  }
  return shown;
}

}  // namespace tavrin
