/*
 * Splits an XKB get-state request into sending and reading. xkb_state_ask queues the request and
 * keeps only its sequence number. xkb_state_take later rebuilds the cookie from that number, waits
 * for the reply and copies the locked and latched modifiers and the group out of it.
 */
#include "platform/x11/xkb_state_request.h"

#include <stdlib.h>
#include <xcb/xkb.h>

void xkb_state_prefetch(xcb_connection_t* connection) {
  xcb_prefetch_extension_data(connection, &xcb_xkb_id);
}

struct XkbStateRequest xkb_state_ask(xcb_connection_t* connection) {
  const xcb_xkb_get_state_cookie_t cookie = xcb_xkb_get_state(connection, XCB_XKB_ID_USE_CORE_KBD);
  struct XkbStateRequest request = {cookie.sequence};
  return request;
}

int xkb_state_take(xcb_connection_t* connection, struct XkbStateRequest request,
                   struct XkbLockState* state) {
  const xcb_xkb_get_state_cookie_t cookie = {request.sequence};
  xcb_xkb_get_state_reply_t* reply = xcb_xkb_get_state_reply(connection, cookie, NULL);
  if (!reply) return 0;
  state->locked_modifiers = reply->lockedMods;
  state->latched_modifiers = reply->latchedMods;
  state->group = reply->group;
  free(reply);
  return 1;
}
