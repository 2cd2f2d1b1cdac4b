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
/* For each character: Shift down if needed, the key down and up, Shift up;
 * characters without a key are skipped. The keys are flushed; with `num_lock`, NumLock pressed
 * before them and again after them in a write of its own (on a display that starts with it off: on
 * for the keys, off again after, as Tavrin's typing turns it for every line, putting it back after
 * the line's keys have gone out). */
void xtest_keys_type(Display* display, const char* bytes, size_t length, Bool num_lock);

#ifdef __cplusplus
}
#endif
