// A small X client for the desktop tests: it opens a window with the title and
// the place given as its arguments (title x y width height [border]) and writes each
// button press it receives as "PRESS button x y" (screen pixels) on a line.
// "READY" on a line of its own says the window is mapped.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

void emit(const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (n <= 0) _exit(1);
    done += static_cast<size_t>(n);
  }
}

int argument(int argc, char** argv, int index, int fallback) {
  return argc > index ? std::atoi(argv[index]) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  const int x = argument(argc, argv, 2, 0), y = argument(argc, argv, 3, 0);
  const int width = argument(argc, argv, 4, 300), height = argument(argc, argv, 5, 200);
  const unsigned border = argument(argc, argv, 6, 0);
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, width, height, border, 0,
                          WhitePixel(display, DefaultScreen(display)));
  XStoreName(display, window, argc > 1 ? argv[1] : "pointer report");
  // The place is the program's own wish, which window managers honour.
  XSizeHints hints{};
  hints.flags = USPosition | USSize;
  hints.x = x;
  hints.y = y;
  hints.width = width;
  hints.height = height;
  XSetWMNormalHints(display, window, &hints);
  XSelectInput(display, window, ButtonPressMask | StructureNotifyMask);
  XMapRaised(display, window);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify) {
      emit("READY\n");
    } else if (event.type == ButtonPress) {
      emit("PRESS " + std::to_string(event.xbutton.button) + " " +
           std::to_string(event.xbutton.x_root) + " " + std::to_string(event.xbutton.y_root) +
           "\n");
    }
  }
}
