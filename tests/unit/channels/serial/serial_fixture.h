#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/setting_bindings.h"
#include "channels/serial/serial_commands.h"
#include "channels/serial/serial_subsystem.h"
#include "config_files/setting_catalogue.h"
#include "fake_file_system.h"
#include "fake_serial_devices.h"
#include "fake_serial_port.h"
#include "line_core_fixture.h"
#include "settings/settings_model.h"

namespace tavrin::testing {

// The serial subsystem on two fake ports, a memory file system and the
// virtual clock, with the settings model of the main window.
class SerialTest : public LineCoreTest {
 protected:
  static constexpr const char* kInitFile = "/cfg/INIT_SERIAL.TXT";

  SerialTest() {
    define_settings(settings);
    registered += bind_core_settings(settings, core);
  }

  // Builds the subsystem; tests set up ports and files first.
  SerialSubsystem& start() {
    subsystem.emplace(core, settings, processor, main_port, second_port, devices, files,
                      [] { return kInitFile; });
    registered += register_serial_commands(core.commands, settings, subsystem->channel(),
                                           subsystem->control_lines(), subsystem->init_file());
    core.ports.serial = &subsystem->channel();
    return *subsystem;
  }
  // Builds the subsystem and opens port 1 with the given timeout and ETX texts.
  SerialSubsystem& open_port(const std::string& timeout = ".2", const std::string& etx = "") {
    settings.set(&SerialSection::frame_timeout, timeout);
    settings.set(&SerialSection::end_of_line, etx);
    start();
    settings.set(&SerialSection::port, "1");
    take_trace();
    return *subsystem;
  }
  SerialChannel& channel() { return subsystem->channel(); }

  // The texts of the trace lines with that label, since the last call.
  std::vector<std::string> traced(const std::string& label) {
    std::vector<std::string> texts;
    for (const std::string& line : take_trace()) {
      if (line.starts_with(label)) texts.push_back(line.substr(label.size()));
    }
    return texts;
  }
  std::vector<std::string> received() { return traced("RX SERIAL:"); }

  SettingsModel settings;
  FakeSerialPort main_port;
  FakeSerialPort second_port;
  FakeSerialDevices devices;
  FakeFileSystem files;
  std::optional<SerialSubsystem> subsystem;
};

}  // namespace tavrin::testing
