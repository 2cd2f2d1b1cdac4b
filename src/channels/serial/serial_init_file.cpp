#include "channels/serial/serial_init_file.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/notation.h"
#include "core/source_tag.h"
#include "core/text_util.h"

namespace tavrin {

namespace {

constexpr int kSecondMs = 1000;

// A line ends at CR or CR LF, as in every configuration file; a lone LF is
// an ordinary character that goes to the device.
std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\r', start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end;
    if (start < bytes.size()) ++start;
    if (start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

}  // namespace

SerialInitFile::SerialInitFile(LineCore& core, SettingsModel& settings, LineProcessor& processor,
                               FileSystem& files, std::function<std::string()> path)
    : core_(core),
      settings_(settings),
      processor_(processor),
      files_(files),
      path_(std::move(path)),
      interval_timer_(core.loop.create_timer([this] { interval_tick(); })) {
  check_availability();
  interval_timer_->start(kSecondMs);
}

void SerialInitFile::check_availability() { available_ = files_.exists(path_()); }

void SerialInitFile::send() {
  const std::optional<std::string> bytes = files_.read(path_());
  if (!bytes) return;
  for (std::string line : lines_of(*bytes)) {
    REP_ASCII(line);
    if (line.find('{') == std::string::npos) {
      if (core_.ports.serial != nullptr) core_.ports.serial->send(line);
    } else {
      processor_.GEST_RX_DATA(line, source::kAll);
    }
  }
}

void SerialInitFile::send_at_opening() {
  if (to_upper(settings_.get("INP_INIT_DELAY")).find("{MANUAL}") == std::string::npos) send();
}

std::string SerialInitFile::working_interval() const {
  const std::string& override = core_.state.serial_init_interval_override;
  return override.empty() ? settings_.get("INP_INIT_DELAY") : override;
}

void SerialInitFile::set_interval(int interval_ms) {
  if (interval_timer_->interval_ms() != interval_ms) interval_timer_->start(interval_ms);
}

void SerialInitFile::interval_tick() {
  check_availability();
  const double interval = read_number(working_interval());
  const bool idle = !available_ || interval == 0 || core_.state.serial_init_repeat_counter <= 0;
  // A short interval set for a few sends must not keep waking the program afterwards.
  if (idle || interval >= 1 || interval < 0) set_interval(kSecondMs);
  if (idle) return;
  if (interval > 0 && interval < 1) {
    set_interval(std::max(1, static_cast<int>(std::lround(interval * kSecondMs))));
    send();
    count_send();
    return;
  }
  if (++seconds_ < interval) return;
  seconds_ = 0;
  send();
  count_send();
}

void SerialInitFile::count_send() {
  double& remaining = core_.state.serial_init_repeat_counter;
  if (remaining == kUnlimited) return;
  remaining -= 1;
  // A count with a fraction still ends, once.
  if (remaining <= 0) {
    std::string end = "{SER_NB_END}";
    processor_.GEST_RX_DATA(end, source::kButton);
  }
}

}  // namespace tavrin
