/*
 * Keeps the scale's diagnostic lines in a bounded in-memory list and appends each line to the log
 * file, stamped with date and time and scrambled, but only while the switched_on callback returns
 * true. The scrambling shifts each printable ASCII character (32 to 126) by the key entry for its
 * position, repeating the key along the text. The sign of the direction chooses between scrambling
 * and unscrambling, so the two calls undo each other.
 */
#include "channels/usb/scale_log.h"

#include "core/date_format.h"

namespace tavrin {

namespace {

constexpr size_t kResultsLimit = 300;
constexpr size_t kResultsTrim = 100;
constexpr int kFirstPrintable = 32;
constexpr int kPrintableCount = 95;
constexpr int kKey[] = {7, 19, 3, 41, 11, 29, 5, 17};
constexpr size_t kKeyLength = sizeof kKey / sizeof kKey[0];

std::string shifted(const std::string& text, int direction) {
  std::string result = text;
  for (size_t i = 0; i < result.size(); ++i) {
    const int code = static_cast<unsigned char>(result[i]);
    // Control characters and bytes from 127 up pass unchanged, so the CR LF that ends each entry
    // survives.
    if (code < kFirstPrintable || code >= kFirstPrintable + kPrintableCount) continue;
    const int shift = direction * kKey[i % kKeyLength];
    const int moved =
        ((code - kFirstPrintable + shift) % kPrintableCount + kPrintableCount) % kPrintableCount;
    result[i] = static_cast<char>(kFirstPrintable + moved);
  }
  return result;
}

}  // namespace

std::string scramble_log_entry(const std::string& entry) { return shifted(entry, 1); }
std::string unscramble_log_entry(const std::string& entry) { return shifted(entry, -1); }

ScaleLog::ScaleLog(EventLoop& loop, FileSystem& files, std::string native_path,
                   std::function<bool()> switched_on)
    : loop_(loop),
      files_(files),
      path_(std::move(native_path)),
      switched_on_(std::move(switched_on)) {}

void ScaleLog::add(const std::string& line) {
  if (!switched_on_()) return;
  results_.push_back(line);
  if (results_.size() > kResultsLimit) {
    // When the 301st line arrives, the 100 oldest are dropped, so the list then holds 201 lines.
    results_.erase(results_.begin(), results_.begin() + kResultsTrim);
  }
  const std::string entry =
      format_date(loop_.today(), "dd-mm-yyyy") + " " + clock_text(loop_.time_of_day()) + " " + line;
  // A log that cannot be written is left out; the scale keeps working.
  files_.append(path_, scramble_log_entry(entry) + "\r\n");
  // This is told only for lines that passed the switched_on check.
  added.notify();
}

}  // namespace tavrin
