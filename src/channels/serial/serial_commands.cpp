/*
 * Registers the serial commands in the command table and returns their registrations together.
 * Most handlers act at once, trace the call and remove its text. The switches and the port number
 * only change settings. SERIALINIT defers its changes to the line's when_done list, and
 * SER_NB_INIT replaces its text with the counter. TX_SERIALX waits and is removed only after the
 * second-port send completes.
 */
#include "channels/serial/serial_commands.h"

#include <cmath>

#include "core/notation.h"
#include "core/number_format.h"

namespace tavrin {

namespace {

// Each switch writes a fixed value into one boolean of the serial section; the lambda holds the
// settings by reference, so the SettingsModel must outlive the registration.
Registration add_switch_command(CommandTable& commands, SettingsModel& settings, const char* name,
                                bool SerialSection::*line, bool on) {
  return commands.add(name, [&settings, line, on](CommandCall& call) {
    call.trace();
    call.remove();
    settings.set(line, on);
  });
}

}  // namespace

Registrations register_serial_commands(CommandTable& commands, SettingsModel& settings,
                                       SerialChannel& channel, SerialControlLines& lines,
                                       SerialInitFile& init_file) {
  Registrations registered;
  registered += commands.add("{TX_SERIAL[", [&channel](CommandCall& call) {
    channel.send(call.argument_text());
    call.trace();
    call.remove();
  });

  // Field 1 is the text and field 2 the port number, made a whole int. Fields 3 to 6 are joined
  // with commas into the port settings, so 9600, N, 8, 1 becomes "9600,N,8,1".
  registered += commands.add_waiting("{TX_SERIALX[", [&channel](CommandCall& call) -> Task {
    call.trace();
    const std::string settings_text =
        call.field(3) + "," + call.field(4) + "," + call.field(5) + "," + call.field(6);
    co_await channel.second_port_send(call.field(1), whole_int(call.number(2)), settings_text);
    call.remove();
  });

  registered += add_switch_command(commands, settings, "{RTS_ON}", &SerialSection::rts, true);
  registered += add_switch_command(commands, settings, "{RTS_OFF}", &SerialSection::rts, false);
  registered += add_switch_command(commands, settings, "{DTR_ON}", &SerialSection::dtr, true);
  registered += add_switch_command(commands, settings, "{DTR_OFF}", &SerialSection::dtr, false);

  registered += commands.add("{RTS_PULSE[", [&lines](CommandCall& call) {
    lines.pulse_rts(read_number(call.argument_text()));
    call.trace();
    call.remove();
  });
  registered += commands.add("{DTR_PULSE[", [&lines](CommandCall& call) {
    lines.pulse_dtr(read_number(call.argument_text()));
    call.trace();
    call.remove();
  });

  registered += commands.add("{SERIAL_TIMEOUT[", [&channel](CommandCall& call) {
    call.trace();
    SerialReceiver& receiver = channel.receiver();
    receiver.values().set_pause_text(call.field(1));
    // In repeat mode the line's received text becomes the last line, so an identical line arriving
    // next is held back by the receiver's repeat check.
    if (receiver.values().repeat_mode()) receiver.set_last_line(call.line().received().chars());
    call.remove();
  });

  // The new interval and count apply once the line is done.
  registered += commands.add("{SERIALINIT[", [&init_file](CommandCall& call) {
    const std::string interval = call.field(1);
    const std::string count = call.field(2);
    std::vector<std::function<void()>>& when_done = call.line().when_done;
    // With both fields empty, the defaults are a 0.001 interval and one send; otherwise only the
    // fields given change.
    if (interval.empty() && count.empty()) {
      when_done.push_back([&init_file] {
        init_file.override_interval("0.001");
        init_file.set_repeat_count(1);
      });
    } else {
      if (!interval.empty()) {
        when_done.push_back([&init_file, interval] { init_file.override_interval(interval); });
      }
      if (!count.empty()) {
        when_done.push_back(
            [&init_file, repeat = read_number(count)] { init_file.set_repeat_count(repeat); });
      }
    }
    call.trace();
    call.remove();
  });

  registered += commands.add("{SER_NB_INIT}", [&init_file](CommandCall& call) {
    // Replaced rather than removed, so the counter's text stands where the command was.
    call.replace(format_general(init_file.repeat_counter()));
  });

  registered += commands.add("{SERIALPORTNUMBER[", [&settings](CommandCall& call) {
    // The argument passes through a number, so "3" and "3.0" store the same text.
    settings.set(&SerialSection::port, format_general(read_number(call.argument_text())));
    call.trace();
    call.remove();
  });
  return registered;
}

}  // namespace tavrin
