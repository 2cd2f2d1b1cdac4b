/* The anchor of the typing and scan-latency benchmarks: the least a program
 * can do to type ASCII text into an X client. It looks up, once, the keycode
 * of every printable ASCII character on the server's keymap (and of Return,
 * for a CR) and whether the character needs Shift, says "READY", then reads
 * the text from the file given as its argument and sends, for each
 * character, Shift down if needed, the key down and up, Shift up, as XTest
 * events without any delay.
 * - By default the file is a named pipe holding the whole text: it is read to
 *   its end, sent, flushed once, and the program waits for the server (XSync)
 *   and says "SENT".
 * - With --each-read the file is a device (a pseudo-terminal): whatever one
 *   read returns is sent and flushed at once, until the device closes. */
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

enum { kMaxText = 1 << 20 };

static char text[kMaxText];
static KeyCode keycode[128];
static Bool shifted[128];
static KeyCode shift;

static void look_up_keys(Display* display) {
  /* The printable ASCII key symbols are the characters' codes. */
  for (int c = 0x20; c < 0x7F; ++c) {
    keycode[c] = XKeysymToKeycode(display, (KeySym)c);
    shifted[c] = keycode[c] != 0 && XkbKeycodeToKeysym(display, keycode[c], 0, 0) != (KeySym)c;
  }
  keycode['\r'] = XKeysymToKeycode(display, XK_Return);
  shift = XKeysymToKeycode(display, XK_Shift_L);
}

static void send_keys(Display* display, const char* bytes, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = (unsigned char)bytes[i];
    if (c >= 128 || keycode[c] == 0) continue;
    if (shifted[c]) XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, keycode[c], True, CurrentTime);
    XTestFakeKeyEvent(display, keycode[c], False, CurrentTime);
    if (shifted[c]) XTestFakeKeyEvent(display, shift, False, CurrentTime);
  }
}

int main(int argc, char** argv) {
  const Bool each_read = argc == 3 && strcmp(argv[1], "--each-read") == 0;
  if (argc != 2 && !each_read) {
    fprintf(stderr, "usage: %s [--each-read] TEXT_FILE\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) return 1;
  look_up_keys(display);
  printf("READY\n");
  fflush(stdout);

  const int file = open(argv[argc - 1], O_RDONLY);
  if (file < 0) return 1;
  if (each_read) {
    for (ssize_t n; (n = read(file, text, sizeof text)) > 0;) {
      send_keys(display, text, (size_t)n);
      XFlush(display);
    }
  } else {
    size_t length = 0;
    for (ssize_t n; (n = read(file, text + length, sizeof text - length)) > 0;) {
      length += (size_t)n;
    }
    send_keys(display, text, length);
    XFlush(display);
    XSync(display, False);
    printf("SENT\n");
    fflush(stdout);
  }
  close(file);
  XCloseDisplay(display);
  return 0;
}
