/* The anchor of the typing benchmark: the least a program can do to type
 * ASCII text into an X client. It looks up, once, the keycode of every
 * printable ASCII character on the server's keymap and whether the character
 * needs Shift, says "READY", then reads the text from the named pipe given as
 * its argument and sends, for each character, Shift down if needed, the key
 * down and up, Shift up, as XTest events without any delay, flushes once at
 * the end and waits for the server (XSync). "SENT" says it is done. */
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

enum { kMaxText = 1 << 20 };

static char text[kMaxText];

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s TEXT_PIPE\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) return 1;
  /* The printable ASCII key symbols are the characters' codes. */
  KeyCode keycode[128] = {0};
  Bool shifted[128] = {False};
  for (int c = 0x20; c < 0x7F; ++c) {
    keycode[c] = XKeysymToKeycode(display, (KeySym)c);
    shifted[c] = keycode[c] != 0 && XkbKeycodeToKeysym(display, keycode[c], 0, 0) != (KeySym)c;
  }
  const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
  printf("READY\n");
  fflush(stdout);

  const int pipe = open(argv[1], O_RDONLY);
  if (pipe < 0) return 1;
  size_t length = 0;
  for (ssize_t n; (n = read(pipe, text + length, sizeof text - length)) > 0;) length += (size_t)n;
  close(pipe);

  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = (unsigned char)text[i];
    if (c >= 128 || keycode[c] == 0) continue;
    if (shifted[c]) XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, keycode[c], True, CurrentTime);
    XTestFakeKeyEvent(display, keycode[c], False, CurrentTime);
    if (shifted[c]) XTestFakeKeyEvent(display, shift, False, CurrentTime);
  }
  XFlush(display);
  XSync(display, False);
  printf("SENT\n");
  fflush(stdout);
  XCloseDisplay(display);
  return 0;
}
