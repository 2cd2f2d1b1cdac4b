#pragma once

#include <memory>
#include <string>
#include <vector>

#include "buttons/button_services.h"

namespace tavrin {

// The save collector LST_SAVE and its writer TIM_SAVE: every button window
// answers the "SAVE_ALL" broadcast with its line; once all lines are in, the
// file is written whole under a temporary name and renamed over the old one.
// The timer runs only while a save waits.
class ButtonSaver {
 public:
  static constexpr int kTickMs = 100;
  static constexpr const char* kPendingSuffix = ".saving";

  explicit ButtonSaver(const ButtonServices& services);

  // A new collection for `path`; a save still waiting is dropped.
  void begin(const std::string& path, size_t expected);
  void collect(const std::string& line);
  // TIM_SAVE: writes the file once every expected line is in.
  void tick();
  bool waiting() const { return waiting_; }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  void write();

  const ButtonServices& services_;
  std::unique_ptr<Timer> timer_;
  std::vector<std::string> lines_;  // sorted
  std::string path_;
  size_t expected_ = 0;
  bool waiting_ = false;
};

}  // namespace tavrin
