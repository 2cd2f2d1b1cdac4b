#pragma once

#include <string>

#include "presenters/status_log.h"
#include "ui/channel_refs.h"

namespace tavrin {

struct Program;
class MainWindowWidget;

// The channels whose statuses the windows show.
ChannelRefs channel_refs(Program& program);
// Without windows, each status change of the serial port, the TCP link, the file and the plugin
// link becomes one line of the status log.
void log_statuses(Program& program, StatusLog& log);
// The keyboard panel shows how lines are typed, from the start and when that changes.
void show_keyboard_backend(Program& program, MainWindowWidget& window);

}  // namespace tavrin
