#pragma once

#include <string>

#include "core/line_core.h"
#include "desktop/window_directives.h"

namespace tavrin {

// Where no button window exists (--filter, --headless), the button commands are traced and
// taken out of the line ("{BUTTON_TXT[" reads as an empty text), as commands of a closed port.
class WindowlessButtonCommands {
 public:
  explicit WindowlessButtonCommands(LineCore& core);

 private:
  Registrations commands_;
};

// What --filter has in place of the channels it never opens, so that each
// line comes out as the program would send it. Commands that only read or
// change the line processor's state work as in the program, placeholders of
// channel state give their start values, and commands that would act on a
// channel are traced and removed, as when its port is closed. The window
// directives rewrite every line as the dispatcher does in the program.
class FilterCommands {
 public:
  explicit FilterCommands(LineCore& core);
  ~FilterCommands();
  FilterCommands(const FilterCommands&) = delete;
  FilterCommands& operator=(const FilterCommands&) = delete;

 private:
  LineCore& core_;
  double serial_init_repeat_counter_;  // "{SER_NB_INIT}", set by "{SERIALINIT["
  std::string path_override_;
  PathOverrideDirectives directives_{path_override_};
  WindowlessButtonCommands buttons_;
  Registrations commands_;
};

}  // namespace tavrin
