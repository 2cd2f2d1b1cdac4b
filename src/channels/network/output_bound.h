#pragma once

#include <cstddef>
#include <string>

#include "platform/socket.h"

namespace tavrin {

class TraceLog;

// What may wait for one peer that does not read: beyond it the peer is dropped, so a stuck
// peer costs a bounded amount of memory instead of every text sent to it.
inline constexpr size_t kMaxWaitingOutput = size_t{4} << 20;

// Whether `bytes` more fit behind what already waits in `socket`; if not, the connection is
// closed and the trace says why, under `label`.
bool room_for_output(Socket& socket, size_t bytes, const std::string& peer, TraceLog& trace,
                     const char* label);

}  // namespace tavrin
