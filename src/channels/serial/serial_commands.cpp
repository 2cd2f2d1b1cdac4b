#include "channels/serial/serial_commands.h"

#include <cmath>

#include "core/notation.h"
#include "core/number_format.h"

namespace tavrin {

namespace {

void add_switch_command(CommandTable& commands, SettingsModel& settings, const char* name,
                        const char* switch_name, bool on) {
  commands.add(name, [&settings, switch_name, on](CommandCall& call) {
    call.trace();
    call.remove();
    settings.set_on(switch_name, on);
  });
}

}  // namespace

void register_serial_commands(CommandTable& commands, SettingsModel& settings,
                              SerialChannel& channel, SerialControlLines& lines) {
  commands.add("{TX_SERIAL[", [&channel](CommandCall& call) {
    channel.send(call.argument_text());
    call.trace();
    call.remove();
  });

  commands.add("{TX_SERIALX[", [&channel](CommandCall& call) {
    call.trace();
    const std::string settings_text =
        call.field(3) + "," + call.field(4) + "," + call.field(5) + "," + call.field(6);
    channel.second_port_send(call.field(1), whole_int(call.number(2)),
                             settings_text);
    call.remove();
  });

  add_switch_command(commands, settings, "{RTS_ON}", "SW_RTS", true);
  add_switch_command(commands, settings, "{RTS_OFF}", "SW_RTS", false);
  add_switch_command(commands, settings, "{DTR_ON}", "SW_DTR", true);
  add_switch_command(commands, settings, "{DTR_OFF}", "SW_DTR", false);

  commands.add("{RTS_PULSE[", [&lines](CommandCall& call) {
    lines.pulse_rts(read_number(call.argument_text()));
    call.trace();
    call.remove();
  });
  commands.add("{DTR_PULSE[", [&lines](CommandCall& call) {
    lines.pulse_dtr(read_number(call.argument_text()));
    call.trace();
    call.remove();
  });

  commands.add("{SERIAL_TIMEOUT[", [&channel](CommandCall& call) {
    call.trace();
    SerialReceiver& receiver = channel.receiver();
    receiver.values().AFF_COMM_PAUSE = call.field(1);
    if (receiver.values().repeat_mode()) receiver.set_last_line(call.line().received.chars());
    call.remove();
  });

  commands.add("{SERIALINIT[", [](CommandCall& call) {
    const std::string interval = call.field(1);
    const std::string count = call.field(2);
    LineRun& run = call.line();
    if (interval.empty() && count.empty()) {
      run.pending_interval = "0.001";
      run.pending_repeat_count = 1;
    } else {
      if (!interval.empty()) run.pending_interval = interval;
      if (!count.empty()) run.pending_repeat_count = read_number(count);
    }
    call.trace();
    call.remove();
  });

  commands.add("{SERIALPORTNUMBER[", [&settings](CommandCall& call) {
    settings.set("INP_COMMPORT", format_general(read_number(call.argument_text())));
    call.trace();
    call.remove();
  });
}

}  // namespace tavrin
