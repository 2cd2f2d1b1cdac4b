#pragma once

#include <memory>

#include "app/application.h"
#include "core/line_core.h"
#include "core/line_processor.h"

namespace tavrin {

class QtSerialPort;
class SerialSubsystem;

// Connects the serial ports: the main port, the second port, the initialisation file and the
// control lines to the line processor, the settings and the exit steps.
class SerialWiring {
 public:
  SerialWiring(LineCore& core, Application& app, LineProcessor& processor);
  ~SerialWiring();

  SerialSubsystem& subsystem() { return *serial_; }

 private:
  std::unique_ptr<QtSerialPort> COMM_;
  std::unique_ptr<QtSerialPort> COMMX_;
  std::unique_ptr<SerialSubsystem> serial_;
};

}  // namespace tavrin
