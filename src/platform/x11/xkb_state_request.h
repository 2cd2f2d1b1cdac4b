#pragma once

#include <xcb/xcb.h>

// The XKB keyboard state asked on an XCB connection in two halves, so that
// other requests share its round trip: the request goes out with the next
// request that waits for a reply. In C, since libxcb's XKB header does not
// compile as C++ (a member is named `explicit`).
#ifdef __cplusplus
extern "C" {
#endif

struct XkbStateRequest {
  unsigned sequence;
};

struct XkbLockState {
  unsigned locked_modifiers;
  unsigned latched_modifiers;
  int group;  // the effective group
};

// Ahead of the first request, so that it does not wait for the extension's opcode.
void xkb_state_prefetch(xcb_connection_t* connection);
struct XkbStateRequest xkb_state_ask(xcb_connection_t* connection);
// Zero when the server could not tell the state.
int xkb_state_take(xcb_connection_t* connection, struct XkbStateRequest request,
                   struct XkbLockState* state);

#ifdef __cplusplus
}
#endif
