#include "wiring/filter_commands.h"

#include "channels/network/tcp_link.h"
#include "channels/serial/serial_init_file.h"
#include "core/notation.h"
#include "core/number_format.h"

namespace tavrin {

namespace {

// The channel commands whose whole effect is on a port, a socket or a control
// line: with the channel closed, all that remains is the trace and the removal.
constexpr const char* kClosedChannelCommands[] = {
    "{TX_SERIAL[",  "{TX_SERIALX[", "{TX_TCP[",         "{TX_UDP[",           "{TX_PLUGIN[",
    "{INITPLUGIN[", "{RTS_ON}",     "{RTS_OFF}",        "{DTR_ON}",           "{DTR_OFF}",
    "{RTS_PULSE[",  "{DTR_PULSE[",  "{SERIAL_TIMEOUT[", "{SERIALPORTNUMBER[",
};

// The commands that act on the desktop: the filter touches no window, clipboard, pointer or
// program.
constexpr const char* kDesktopCommands[] = {
    "{APP[",          "{TX_KEYB[",  "{COPY_CLIP[",    "{RUN_PRG[",
    "{MOUSE_ACTION[", "{TX_FIELD[", "{CLICK_BUTTON[",
};

// The on-screen button commands: without windows there is no button to act on or to read.
constexpr const char* kButtonCommands[] = {
    "{BUTTON_SHOW[", "{BUTTON_HIDE[", "{BUTTON_COLOR[", "{TX_BUTTON_TXT[", "{BUTTON_TXT[",
};

void trace_and_remove(CommandCall& call) {
  call.trace();
  call.remove();
}

}  // namespace

WindowlessButtonCommands::WindowlessButtonCommands(LineCore& core) {
  for (const char* name : kButtonCommands) commands_ += core.commands.add(name, trace_and_remove);
}

FilterCommands::FilterCommands(LineCore& core)
    : core_(core), serial_init_repeat_counter_(SerialInitFile::kUnlimited), buttons_(core) {
  CommandTable& commands = core.commands;
  for (const char* name : kClosedChannelCommands) commands_ += commands.add(name, trace_and_remove);
  for (const char* name : kDesktopCommands) commands_ += commands.add(name, trace_and_remove);

  commands_ +=
      commands.add("{TCP_ADR}", [](CommandCall& call) { call.replace(TcpLink::kFirstPeer); });
  commands_ += commands.add("{USB_TX[", [](CommandCall& call) {
    call.trace();
    call.replace(std::string());  // no reading yet
  });
  commands_ += commands.add("{SER_NB_INIT}", [this](CommandCall& call) {
    call.replace(format_general(serial_init_repeat_counter_));
  });
  // The repeat count applies once the line is done, as in the program.
  commands_ += commands.add("{SERIALINIT[", [this](CommandCall& call) {
    const std::string interval = call.field(1);
    const std::string count = call.field(2);
    if (interval.empty() && count.empty()) {
      call.line().when_done.push_back([this] { serial_init_repeat_counter_ = 1; });
    } else if (!count.empty()) {
      call.line().when_done.push_back(
          [this, repeat = read_number(count)] { serial_init_repeat_counter_ = repeat; });
    }
    call.trace();
    call.remove();
  });

  core.ports.directives = &directives_;
}

FilterCommands::~FilterCommands() { core_.ports.directives = nullptr; }

}  // namespace tavrin
