#include "wiring/serial_wiring.h"

#include "channels/serial/serial_init_file.h"
#include "channels/serial/serial_subsystem.h"
#include "platform/qt/qt_serial_port.h"

namespace tavrin {

SerialWiring::SerialWiring(LineCore& core, Application& app, LineProcessor& processor) {
  Configuration& configuration = app.configuration();
  const SerialDeviceNames names(configuration.drive().root());
  COMM_ = std::make_unique<QtSerialPort>(names);
  COMMX_ = std::make_unique<QtSerialPort>(names);
  serial_ = std::make_unique<SerialSubsystem>(
      core, app.settings(), processor, *COMM_, *COMMX_, configuration.files(),
      [&configuration] { return configuration.file_path(SerialInitFile::kFileName); });
  app.add_exit_step([this] { serial_->channel().close(); });
}

SerialWiring::~SerialWiring() = default;

}  // namespace tavrin
