#include "platform/x11/x11_windows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>

#include "base/code_page.h"

namespace tavrin {

X11Windows::X11Windows(Display* display)
    : display_(display),
      root_(DefaultRootWindow(display)),
      net_active_window_(XInternAtom(display, "_NET_ACTIVE_WINDOW", False)),
      net_client_list_(XInternAtom(display, "_NET_CLIENT_LIST", False)),
      net_wm_name_(XInternAtom(display, "_NET_WM_NAME", False)),
      net_supporting_wm_check_(XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False)),
      utf8_string_(XInternAtom(display, "UTF8_STRING", False)) {}

std::vector<unsigned char> X11Windows::property(Window window, Atom name, Atom type) {
  Atom actual_type = None;
  int format = 0;
  unsigned long items = 0, remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, window, name, 0, 65536, False, type, &actual_type, &format,
                         &items, &remaining, &data) != Success ||
      !data) {
    return {};
  }
  // Format-32 items are longs on the client side.
  const size_t bytes = items * (format == 32 ? sizeof(long) : format / 8);
  std::vector<unsigned char> value(data, data + bytes);
  XFree(data);
  return value;
}

bool X11Windows::has_window_manager() {
  return !property(root_, net_supporting_wm_check_, XA_WINDOW).empty();
}

std::vector<Window> X11Windows::top_level_windows() {
  std::vector<Window> windows;
  if (has_window_manager()) {
    const auto list = property(root_, net_client_list_, XA_WINDOW);
    const auto* ids = reinterpret_cast<const long*>(list.data());
    windows.assign(ids, ids + list.size() / sizeof(long));
    return windows;
  }
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display_, root_, &root, &parent, &children, &count) && children) {
    // Topmost first, so that of two windows with one title the visible one wins.
    for (unsigned i = count; i-- > 0;) {
      XWindowAttributes attributes{};
      if (XGetWindowAttributes(display_, children[i], &attributes) &&
          attributes.map_state == IsViewable) {
        windows.push_back(children[i]);
      }
    }
    XFree(children);
  }
  return windows;
}

std::string X11Windows::title_of(Window window) {
  const auto utf8 = property(window, net_wm_name_, utf8_string_);
  if (!utf8.empty()) return utf8_to_cp1252(std::string(utf8.begin(), utf8.end()));
  char* name = nullptr;
  if (XFetchName(display_, window, &name) && name) {
    std::string title(name);  // Latin-1, which the code page contains
    XFree(name);
    return title;
  }
  return {};
}

X11Windows::Front X11Windows::foreground_window() {
  if (has_window_manager()) {
    const auto active = property(root_, net_active_window_, XA_WINDOW);
    if (active.size() >= sizeof(long)) {
      const Window window = *reinterpret_cast<const long*>(active.data());
      return {window, window == None ? std::string() : title_of(window)};
    }
  }
  Window focus = None;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  // With the focus at the pointer (the X default, kept by kiosks without a
  // window manager) keys go to the top-level window under the pointer.
  if (focus == PointerRoot) focus = top_level_under_pointer();
  if (focus == None || focus == PointerRoot) return {};
  // The focus may be on a child; its top-level window carries the title.
  for (Window window = focus;;) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::string title = title_of(window);
    if (!title.empty()) return {window, std::move(title)};
    if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return {focus, {}};
    if (children) XFree(children);
    if (parent == root || parent == None) return {window, {}};
    window = parent;
  }
}

Window X11Windows::top_level_under_pointer() {
  Window root = None, child = None;
  int x = 0, y = 0, window_x = 0, window_y = 0;
  unsigned mask = 0;
  if (!XQueryPointer(display_, root_, &root, &child, &x, &y, &window_x, &window_y, &mask)) {
    return None;
  }
  return child;
}

std::string X11Windows::foreground_title() {
  Front front = foreground_window();
  if (front.title.empty()) front.title = "<" + std::to_string(front.window) + ">";
  return front.title;
}

bool X11Windows::activate_by_title(const std::string& title) {
  const std::vector<Window> windows = top_level_windows();
  std::vector<std::string> titles;
  for (Window window : windows) titles.push_back(title_of(window));
  auto match = std::find(titles.begin(), titles.end(), title);
  if (match == titles.end()) {
    match = std::find_if(titles.begin(), titles.end(),
                         [&](const std::string& t) { return t.starts_with(title); });
  }
  if (match == titles.end()) return false;
  activate(windows[match - titles.begin()]);
  return true;
}

bool X11Windows::activate_by_handle(Window window) {
  const std::vector<Window> windows = top_level_windows();
  if (window == None || std::find(windows.begin(), windows.end(), window) == windows.end()) {
    return false;
  }
  activate(window);
  return true;
}

void X11Windows::activate(Window window) {
  if (has_window_manager()) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = net_active_window_;
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // source: a pager, which window managers obey
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  } else {
    XRaiseWindow(display_, window);
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  }
  XSync(display_, False);
}

}  // namespace tavrin
