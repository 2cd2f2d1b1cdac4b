// A small X client for the typing tests: it opens a window with the title
// given as its argument and writes every key it receives to standard output,
// a character as its UTF-8 text, any other key as "<" + key symbol name + ">".
// "READY" on a line of its own says the window is mapped.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <string>

namespace {

std::string utf8(unsigned long code) {
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

std::string describe(KeySym keysym) {
  if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)) {
    return utf8(keysym);
  }
  if ((keysym & 0xFF000000) == 0x01000000) return utf8(keysym & 0xFFFFFF);
  if (keysym == XK_EuroSign) return utf8(0x20AC);
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return utf8('0' + (keysym - XK_KP_0));
  switch (keysym) {
    case XK_KP_Multiply:
      return "*";
    case XK_KP_Add:
      return "+";
    case XK_KP_Subtract:
      return "-";
    case XK_KP_Decimal:
      return ".";
    case XK_KP_Separator:
      return ",";
    case XK_KP_Divide:
      return "/";
  }
  const char* name = XKeysymToString(keysym);
  return std::string("<") + (name ? name : "?") + ">";
}

void emit(const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (n <= 0) _exit(1);
    done += static_cast<size_t>(n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The core keymap, reloaded whole on every MappingNotify: Xlib's XKB cache
  // can miss symbols that change while earlier key events are still queued.
  XkbIgnoreExtension(True);
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0,
                                            0, WhitePixel(display, DefaultScreen(display)));
  XStoreName(display, window, argc > 1 ? argv[1] : "key report");
  XSelectInput(display, window, KeyPressMask | StructureNotifyMask);
  XMapRaised(display, window);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify) {
      emit("READY\n");
    } else if (event.type == MappingNotify) {
      XRefreshKeyboardMapping(&event.xmapping);
    } else if (event.type == KeyPress) {
      char buffer[16];
      KeySym keysym = NoSymbol;
      XLookupString(&event.xkey, buffer, sizeof buffer, &keysym, nullptr);
      if (keysym != NoSymbol && !IsModifierKey(keysym)) emit(describe(keysym));
    }
  }
}
