#pragma once

#include <X11/Xlib.h>

namespace tavrin {

// The atoms the window lookups, the front-window watches and the clipboard
// name, interned together in one round trip when the display is opened.
struct X11Atoms {
  explicit X11Atoms(Display* display);

  Atom net_active_window;
  Atom net_client_list;
  Atom net_wm_name;
  Atom net_supporting_wm_check;
  Atom net_wm_pid;
  Atom net_frame_extents;
  Atom utf8_string;
  Atom clipboard;
  Atom targets;
  Atom text;
  Atom transfer;  // where a clipboard owner puts the text it is asked for
};

}  // namespace tavrin
