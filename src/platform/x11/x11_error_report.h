#pragma once

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace tavrin {

// Tells the errors the X server sends one display connection: the request that caused each
// (its name and opcodes), the error's text and the resource. An error like the last one told is
// not told again, so a window that vanished does not flood the trace.
//
// Xlib takes one error handler for the whole process, a plain function. That handler is the one
// piece of process-wide state: it finds the report that owns an error's display on the
// display's own extension data list, so no table of displays lives outside Xlib. Errors on a
// display without a report are ignored rather than ending the program, as Xlib's default would.
class X11ErrorReport {
 public:
  using Report = std::function<void(const std::string& text)>;

  // Installs the handler. It stays for the life of the process: putting a replaced handler back
  // would depend on reports going in the reverse order of their making, and Xlib's default one
  // ends the process at the first error.
  X11ErrorReport(Display* display, Report report);
  ~X11ErrorReport();
  // Closes the display with the report still in force, so the errors of requests still queued
  // (a window that vanished before its events were selected) are told as all others.
  void close_display();
  X11ErrorReport(const X11ErrorReport&) = delete;
  X11ErrorReport& operator=(const X11ErrorReport&) = delete;

  // An error of a request sent through the display's XCB connection, which
  // Xlib's handler never sees, told by the display's report as any other.
  static void tell(Display* display, const xcb_generic_error_t& error);

  // The text told for one error.
  std::string describe(const XErrorEvent& error) const;

 private:
  static int handle(Display* display, XErrorEvent* error);
  void tell(const XErrorEvent& error);
  std::string request_name(int major, int minor) const;

  Display* display_;
  Report report_;
  XExtData* entry_;                             // on the display's list, freed with the display
  std::map<int, std::string> extension_names_;  // by major opcode
  std::tuple<int, int, int, unsigned long> last_{-1, -1, -1, 0};
};

}  // namespace tavrin
