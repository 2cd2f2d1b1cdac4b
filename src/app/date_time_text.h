#pragma once

#include <string>

#include "platform/event_loop.h"

namespace tavrin {

// The current date and time as "DD/MM/YYYY HH:MM:SS" (a PASSWORD.TAG line).
std::string date_and_time_text(const EventLoop& loop);

}  // namespace tavrin
