#include "channels/serial/serial_init_file.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/config_file_read.h"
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
  rearm();
}

bool SerialInitFile::interval_wanted() const {
  return read_number(working_interval()) != 0 && repeat_counter_ > 0;
}

// The interval timer runs only while an interval asks for sends: an
// interval of 0 or a count that ran out wakes nobody.
void SerialInitFile::rearm() {
  check_availability();
  if (!interval_wanted()) {
    interval_timer_->stop();
  } else if (!interval_timer_->active()) {
    interval_timer_->start(kSecondMs);
  }
}

void SerialInitFile::check_availability() {
  const bool available = files_.exists(path_());
  if (available == available_) return;
  available_ = available;
  availability_changed.notify();
}

void SerialInitFile::send() {
  const std::optional<std::string> bytes = read_config_file(
      files_, path_(), [this](const std::string& why) { core_.trace.write(why, "COM:"); });
  if (!bytes) return;
  for (std::string line : lines_of(*bytes)) {
    replace_ascii_escapes(line);
    if (line.find('{') == std::string::npos) {
      if (core_.ports.serial != nullptr) core_.ports.serial->send(line);
    } else {
      processor_.receive(std::move(line), Source::All);
    }
  }
}

void SerialInitFile::send_at_opening() {
  if (to_upper(settings_.get(&SerialSection::init_interval)).find("{MANUAL}") == std::string::npos)
    send();
}

std::string SerialInitFile::working_interval() const {
  return interval_override_.empty() ? settings_.get(&SerialSection::init_interval)
                                    : interval_override_;
}

void SerialInitFile::set_interval(int interval_ms) {
  if (interval_timer_->interval_ms() != interval_ms) interval_timer_->start(interval_ms);
}

void SerialInitFile::interval_tick() {
  check_availability();
  if (!interval_wanted()) {
    interval_timer_->stop();
    return;
  }
  const double interval = read_number(working_interval());
  // A file that does not exist yet is looked for once a second.
  if (!available_ || interval >= 1 || interval < 0) set_interval(kSecondMs);
  if (!available_) return;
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
  double& remaining = repeat_counter_;
  if (remaining == kUnlimited) return;
  remaining -= 1;
  // A count with a fraction still ends, once.
  if (remaining <= 0) {
    processor_.receive("{SER_NB_END}", Source::Button);
  }
}

}  // namespace tavrin
