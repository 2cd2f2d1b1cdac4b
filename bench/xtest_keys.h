/* The least a program can do to type ASCII through XTest, shared by the
 * benchmarks' anchors: the keycode of every printable ASCII character on the
 * server's keymap (and of Return, for a CR), whether it needs Shift, and the
 * key events of a text, sent without any delay. */
#pragma once

#include <X11/Xlib.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Looks the keys up once; the keymap is not followed afterwards. */
void xtest_keys_look_up(Display* display);
/* For each character: Shift down if needed, the key down and up, Shift up.
 * Characters without a key are skipped. Nothing is flushed. */
void xtest_keys_send(Display* display, const char* bytes, size_t length);
/* NumLock down and up: its lock turned over. Nothing is flushed. */
void xtest_keys_tap_num_lock(Display* display);

#ifdef __cplusplus
}
#endif
