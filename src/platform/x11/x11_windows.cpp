#include "platform/x11/x11_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/code_page.h"
#include "platform/x11/x11_error_report.h"

namespace tavrin {
namespace {

template <class Reply>
using ReplyHandle = std::unique_ptr<Reply, decltype(&std::free)>;

// As much of a property as XGetWindowProperty is asked for: 65536 longs; WM_NAME as XFetchName
// reads it.
constexpr uint32_t kPropertyLength = 65536;
constexpr uint32_t kNameLength = BUFSIZ;

}  // namespace

X11Windows::X11Windows(Display* display)
    : display_(display),
      xcb_(XGetXCBConnection(display)),
      root_(DefaultRootWindow(display)),
      atoms_(display) {}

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
  return !property(root_, atoms_.net_supporting_wm_check, XA_WINDOW).empty();
}

std::vector<Window> X11Windows::top_level_windows() {
  std::vector<Window> windows;
  if (has_window_manager()) {
    const auto list = property(root_, atoms_.net_client_list, XA_WINDOW);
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

std::vector<char> X11Windows::read_property(xcb_get_property_cookie_t cookie) {
  xcb_generic_error_t* error = nullptr;
  const ReplyHandle<xcb_get_property_reply_t> reply(xcb_get_property_reply(xcb_, cookie, &error),
                                                    &std::free);
  if (error) {
    X11ErrorReport::tell(display_, *error);
    std::free(error);
  }
  if (!reply) return {};
  const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
  return std::vector<char>(data, data + xcb_get_property_value_length(reply.get()));
}

X11Windows::TitleRequests X11Windows::ask_title(Window window) {
  return {
      xcb_get_property(xcb_, 0, window, atoms_.net_wm_name, atoms_.utf8_string, 0, kPropertyLength),
      xcb_get_property(xcb_, 0, window, XA_WM_NAME, XA_STRING, 0, kNameLength)};
}

std::string X11Windows::read_title(const TitleRequests& requests) {
  const std::vector<char> utf8 = read_property(requests.utf8);
  const std::vector<char> latin1 = read_property(requests.latin1);
  if (!utf8.empty()) return utf8_to_cp1252(std::string(utf8.begin(), utf8.end()));
  // Latin-1, which the code page contains; up to a NUL, as a C string.
  const std::string title(latin1.begin(), latin1.end());
  return title.substr(0, title.find('\0'));
}

std::string X11Windows::title_of(Window window) { return read_title(ask_title(window)); }

// The window in front is most often the one found last time: its title is
// asked for in the first round trip already and read when it is that window,
// else dropped, errors and all.
X11Windows::Front X11Windows::foreground_window() {
  std::optional<TitleRequests> guessed;
  if (last_front_ != None) guessed = ask_title(last_front_);
  Front front = find_foreground(guessed);
  if (guessed) {
    xcb_discard_reply(xcb_, guessed->utf8.sequence);
    xcb_discard_reply(xcb_, guessed->latin1.sequence);
  }
  last_front_ = front.window;
  return front;
}

std::string X11Windows::title_from(Window window, std::optional<TitleRequests>& guessed) {
  if (!guessed || window != last_front_) return title_of(window);
  const TitleRequests requests = *guessed;
  guessed.reset();
  return read_title(requests);
}

X11Windows::Front X11Windows::find_foreground(std::optional<TitleRequests>& guessed) {
  const auto wm_check = xcb_get_property(xcb_, 0, root_, atoms_.net_supporting_wm_check, XA_WINDOW,
                                         0, kPropertyLength);
  const auto active =
      xcb_get_property(xcb_, 0, root_, atoms_.net_active_window, XA_WINDOW, 0, kPropertyLength);
  const auto focus_request = xcb_get_input_focus(xcb_);
  const bool managed = !read_property(wm_check).empty();
  const std::vector<char> active_value = read_property(active);
  const ReplyHandle<xcb_get_input_focus_reply_t> focus_reply(
      xcb_get_input_focus_reply(xcb_, focus_request, nullptr), &std::free);
  if (managed && active_value.size() >= sizeof(uint32_t)) {
    uint32_t window = None;
    std::memcpy(&window, active_value.data(), sizeof window);
    return {window, window == None ? std::string() : title_from(window, guessed), true};
  }
  const Window focus_window = focus_reply ? focus_reply->focus : None;
  Window focus = focus_window;
  // With the focus at the pointer (the X default, kept by kiosks without a
  // window manager) keys go to the top-level window under the pointer.
  if (focus == PointerRoot) focus = top_level_under_pointer();
  if (focus == None || focus == PointerRoot) return {};
  const auto front = [focus_window](Window window, std::string title) {
    return Front{window, std::move(title), false, focus_window};
  };
  // The focus may be on a child; its top-level window carries the title.
  for (Window window = focus;;) {
    if (guessed && window == last_front_) {
      std::string title = title_from(window, guessed);
      if (!title.empty()) return front(window, std::move(title));
    }
    const TitleRequests title_requests = ask_title(window);
    const auto tree_request = xcb_query_tree(xcb_, window);
    std::string title = read_title(title_requests);
    xcb_generic_error_t* error = nullptr;
    const ReplyHandle<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(xcb_, tree_request, &error),
                                                   &std::free);
    if (!title.empty()) {
      std::free(error);
      return front(window, std::move(title));
    }
    if (error) {
      X11ErrorReport::tell(display_, *error);
      std::free(error);
    }
    if (!tree) return front(focus, {});
    if (tree->parent == tree->root || tree->parent == None) return front(window, {});
    window = tree->parent;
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

std::string X11Windows::shown_title(const Front& front) {
  return front.title.empty() ? "<" + std::to_string(front.window) + ">" : front.title;
}

std::string X11Windows::foreground_title() { return shown_title(foreground_window()); }

bool X11Windows::activate_by_title(const std::string& title) {
  const std::vector<Window> windows = top_level_windows();
  std::vector<TitleRequests> asked;
  for (Window window : windows) asked.push_back(ask_title(window));
  std::vector<std::string> titles;
  for (const TitleRequests& requests : asked) titles.push_back(read_title(requests));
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
    event.xclient.message_type = atoms_.net_active_window;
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
