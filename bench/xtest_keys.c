/*
 * Types ASCII through XTest using keycodes looked up once. xtest_keys_look_up fills the static
 * keycode and shifted tables and the Shift and NumLock keycodes, and xtest_keys_type only reads
 * them. The lookup must therefore run before any typing, and it only matches the keymap it was run
 * on.
 */
#include "xtest_keys.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

static KeyCode keycode[128];
static Bool shifted[128];
static KeyCode shift;
static KeyCode num_lock;

void xtest_keys_look_up(Display* display) {
  /* The printable ASCII key symbols are the characters' codes. */
  for (int c = 0x20; c < 0x7F; ++c) {
    keycode[c] = XKeysymToKeycode(display, (KeySym)c);
    /* A character needs Shift when the first symbol (group 0, level 0) of its key is a different
       one: on a us keymap the key for 'A' starts with 'a'. */
    shifted[c] = keycode[c] != 0 && XkbKeycodeToKeysym(display, keycode[c], 0, 0) != (KeySym)c;
  }
  /* A CR is typed as Return, while other control characters keep the zero of the static table and
     are skipped. */
  keycode['\r'] = XKeysymToKeycode(display, XK_Return);
  shift = XKeysymToKeycode(display, XK_Shift_L);
  num_lock = XKeysymToKeycode(display, XK_Num_Lock);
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

static void tap_num_lock(Display* display) {
  XTestFakeKeyEvent(display, num_lock, True, CurrentTime);
  XTestFakeKeyEvent(display, num_lock, False, CurrentTime);
}

void xtest_keys_type(Display* display, const char* bytes, size_t length, Bool with_num_lock) {
  if (with_num_lock) tap_num_lock(display);
  send_keys(display, bytes, length);
  XFlush(display);
  if (with_num_lock) {
    tap_num_lock(display);
    XFlush(display);
  }
}
