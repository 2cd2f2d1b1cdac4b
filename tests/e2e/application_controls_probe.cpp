// Lists the controls of another application's window as the finder sees them
// through the accessibility bus: "number kind title" a line, kind being
// "field", "button" or "other". The window is the first whose title holds the
// argument; it is looked for again for up to ten seconds, as an application
// registers its controls after its window shows.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/atspi/atspi_application_controls.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string wanted = argv[1];
  tavrin::AtspiApplicationControls applications;
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (const auto& window : applications.top_level_windows()) {
      if (window.title.find(wanted) == std::string::npos) continue;
      const auto controls = applications.controls(window.handle);
      if (controls.empty()) continue;
      for (const auto& control : controls) {
        const char* kind = control.kind == tavrin::ControlKind::Field    ? "field"
                           : control.kind == tavrin::ControlKind::Button ? "button"
                                                                         : "other";
        std::printf("%d %s %s\n", control.number, kind, control.title.c_str());
      }
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return 1;
}
