#pragma once

#include <string>

#include "presenters/status_log.h"
#include "ui/channel_refs.h"

namespace tavrin {

struct Program;

// The channels whose statuses the windows show.
ChannelRefs channel_refs(Program& program);
// Without windows, each status change of the serial port, the TCP link, the file and the plugin
// link becomes one line of the status log.
void log_statuses(Program& program, StatusLog& log);

}  // namespace tavrin
