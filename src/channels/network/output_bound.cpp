#include "channels/network/output_bound.h"

#include "core/trace_log.h"

namespace tavrin {

// Bounds what may wait unsent for one peer. When the new bytes would push the waiting output past
// kMaxWaitingOutput, the socket is closed and the reason is traced. The caller must then treat the
// peer as gone.
bool room_for_output(Socket& socket, size_t bytes, const std::string& peer, TraceLog& trace,
                     const char* label) {
  // Reaching the limit exactly still fits: with 10 bytes of room left, a 10-byte text is accepted.
  if (socket.output_waiting() + bytes <= kMaxWaitingOutput) return true;
  trace.write(peer + " does not read: over " + std::to_string(kMaxWaitingOutput) +
                  " bytes wait for it, its connection is closed",
              label);
  socket.close();
  return false;
}

}  // namespace tavrin
