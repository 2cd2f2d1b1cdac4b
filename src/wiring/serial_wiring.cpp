/*
 * Opens two serial ports and the device list on the same device names below the drive root, hands
 * them to a serial subsystem, and registers the serial commands on its channel, control lines and
 * init file. The channel becomes the core's serial port and is closed as an exit step; the command
 * and exit registrations live as members.
 */
#include "wiring/serial_wiring.h"

#include "channels/serial/serial_commands.h"
#include "channels/serial/serial_init_file.h"
#include "channels/serial/serial_subsystem.h"
#include "platform/qt/qt_serial_devices.h"
#include "platform/qt/qt_serial_port.h"
#include "wiring/program.h"

namespace tavrin {

SerialWiring::SerialWiring(Program& program) : core_(program.core) {
  Configuration& configuration = program.app.configuration();
  const SerialDeviceNames names(configuration.drive().root());
  main_port_ = std::make_unique<QtSerialPort>(names);
  second_port_ = std::make_unique<QtSerialPort>(names);
  devices_ = std::make_unique<QtSerialDevices>(names);
  serial_ = std::make_unique<SerialSubsystem>(
      program.core, program.app.settings(), program.processor, *main_port_, *second_port_,
      *devices_, configuration.files(),
      [&configuration] { return configuration.file_path(SerialInitFile::kFileName); });
  SerialChannel& channel = serial_->channel();
  commands_ = register_serial_commands(core_.commands, program.app.settings(), channel,
                                       serial_->control_lines(), serial_->init_file());
  core_.ports.serial = &channel;
  closing_ = program.app.add_exit_step([this] { serial_->channel().close(); });
}

SerialWiring::~SerialWiring() { core_.ports.serial = nullptr; }

}  // namespace tavrin
