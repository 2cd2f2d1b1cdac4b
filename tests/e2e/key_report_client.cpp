// A small X client for the typing tests: it opens a window with the title
// given as its first argument and writes every key it receives to standard
// output, a character as its UTF-8 text, any other key as "<" + key symbol
// name + ">". "READY" on a line of its own says the window is mapped (once).
//
// The second argument says how it reads keys. "xkb" (the default): through
// XKB, as xev and the toolkits do, so a keycode remapped too late or too often
// shows here as it would in a real application. "core": with XKB switched off,
// from the core keymap reloaded whole on every MappingNotify. "stamped": as
// "xkb", each key on a line of its own followed by a blank and the time the
// client read the KeyPress, in nanoseconds of the monotonic clock.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <time.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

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

// A key that types a printable character (a keypad digit or sign too) as
// that character; any other key (Return, BackSpace, F5, Shift) by its name.
std::string describe(KeySym keysym) {
  const char32_t character = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(keysym));
  if (character >= 0x20 && character != 0x7F) return utf8(character);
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

std::string monotonic_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
}

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[2] : "xkb";
  if (mode == "core") XkbIgnoreExtension(True);
  const bool stamped = mode == "stamped";
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0,
                                            0, WhitePixel(display, DefaultScreen(display)));
  XStoreName(display, window, argc > 1 ? argv[1] : "key report");
  XSelectInput(display, window, KeyPressMask | StructureNotifyMask);
  XMapRaised(display, window);
  // A window manager maps the window again when it frames it.
  bool mapped = false;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify) {
      if (!mapped) emit("READY\n");
      mapped = true;
    } else if (event.type == MappingNotify) {
      XRefreshKeyboardMapping(&event.xmapping);
    } else if (event.type == KeyPress) {
      const std::string read_at = stamped ? " " + monotonic_ns() + "\n" : std::string();
      char buffer[16];
      KeySym keysym = NoSymbol;
      XLookupString(&event.xkey, buffer, sizeof buffer, &keysym, nullptr);
      if (keysym == NoSymbol) {
        emit("<NoSymbol>" +
             read_at);  // a key the client could not read: lost in a real application
      } else if (!IsModifierKey(keysym)) {
        emit(describe(keysym) + read_at);
      }
    }
  }
}
