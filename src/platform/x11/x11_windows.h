#pragma once

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/x11/x11_atoms.h"

namespace tavrin {

// Top-level windows through the EWMH properties of a window manager, or,
// on a server without one, through the root window's children and the input
// focus. Titles are in the code page. The requests that do not wait for each
// other go out together through the display's XCB connection and their
// replies are read after: one round trip for all, where Xlib makes one each.
class X11Windows {
 public:
  explicit X11Windows(Display* display);

  const X11Atoms& atoms() const { return atoms_; }

  // A request asked on the XCB connection before this call goes out with its
  // first requests: its reply comes in the same round trip.
  std::string foreground_title();
  // A window whose title equals the text first, else one whose title begins
  // with it.
  bool activate_by_title(const std::string& title);
  // The window, when it is still one of the top-level windows.
  bool activate_by_handle(Window window);

  bool has_window_manager();
  struct Front {
    Window window = None;
    std::string title;     // as title_of() reads it
    bool managed = false;  // found as a window manager's active window
    // Without a window manager: the window that holds the input focus, a
    // child of `window` or itself; PointerRoot when keys go to the pointer.
    Window focus = None;
  };
  // The title as the key sender's guard compares it: "<" + id + ">" for a
  // window without one.
  static std::string shown_title(const Front& front);
  // The client window in front: the window manager's active window, or the
  // top-level window that holds the input focus; None when there is none.
  // With its title, read in the same round trip as the window's parent.
  Front foreground_window();
  // _NET_WM_NAME, else WM_NAME; empty when the window has neither.
  std::string title_of(Window window);
  std::vector<unsigned char> property(Window window, Atom name, Atom type);

 private:
  struct TitleRequests {
    xcb_get_property_cookie_t utf8;
    xcb_get_property_cookie_t latin1;
  };
  TitleRequests ask_title(Window window);
  std::string read_title(const TitleRequests& requests);
  Front find_foreground(std::optional<TitleRequests>& guessed);
  // The window's title, from the guessed requests when they were for it.
  std::string title_from(Window window, std::optional<TitleRequests>& guessed);
  // The value of a property, empty when it is missing or of another type;
  // an error is told as Xlib's would be.
  std::vector<char> read_property(xcb_get_property_cookie_t cookie);

  std::vector<Window> top_level_windows();
  void activate(Window window);
  Window top_level_under_pointer();

  Display* display_;
  xcb_connection_t* xcb_;
  Window root_;
  X11Atoms atoms_;
  Window last_front_ = None;  // found by the last foreground_window()
};

}  // namespace tavrin
