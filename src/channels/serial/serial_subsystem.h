#pragma once

#include <functional>
#include <string>

#include "channels/serial/cts_dsr_actions.h"
#include "channels/serial/resume_reopen.h"
#include "channels/serial/serial_channel.h"
#include "channels/serial/serial_control_lines.h"
#include "channels/serial/serial_init_file.h"
#include "core/line_core.h"
#include "core/line_processor.h"
#include "platform/file_system.h"
#include "platform/serial_devices.h"
#include "platform/serial_port.h"
#include "settings/settings_model.h"

namespace tavrin {

// The serial channel with its initialisation file, control lines, CTS/DSR
// actions and resume re-open, bound to the settings of the serial section
// Received lines go to the line processor as "COM". The program connects it to the serial output
// and the command language.
class SerialSubsystem {
 public:
  SerialSubsystem(LineCore& core, SettingsModel& settings, LineProcessor& processor,
                  SerialPort& main_port, SerialPort& second_port, SerialDevices& devices,
                  FileSystem& files, std::function<std::string()> init_file_path);
  SerialSubsystem(const SerialSubsystem&) = delete;
  SerialSubsystem& operator=(const SerialSubsystem&) = delete;

  SerialChannel& channel() { return channel_; }
  SerialInitFile& init_file() { return init_file_; }
  SerialControlLines& control_lines() { return control_lines_; }
  CtsDsrActions& cts_dsr_actions() { return cts_dsr_; }

 private:
  void bind_settings();
  void usb_scale_switched();

  SettingsModel& settings_;
  SerialChannel channel_;
  SerialInitFile init_file_;
  SerialControlLines control_lines_;
  CtsDsrActions cts_dsr_;
  ResumeReopen resume_;
  bool usb_scale_checked_;
  Registrations actions_;
};

}  // namespace tavrin
