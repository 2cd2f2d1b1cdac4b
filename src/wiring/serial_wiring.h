#pragma once

#include <memory>

#include "base/registration.h"

namespace tavrin {

struct Program;
struct LineCore;
class QtSerialPort;
class QtSerialDevices;
class SerialSubsystem;

// Connects the serial ports: the main port, the second port, the initialisation file and the
// control lines to the line processor, the settings and the exit steps.
class SerialWiring {
 public:
  explicit SerialWiring(Program& program);
  ~SerialWiring();
  SerialWiring(const SerialWiring&) = delete;
  SerialWiring& operator=(const SerialWiring&) = delete;

  SerialSubsystem& subsystem() { return *serial_; }

 private:
  LineCore& core_;
  std::unique_ptr<QtSerialPort> main_port_;
  std::unique_ptr<QtSerialPort> second_port_;
  std::unique_ptr<QtSerialDevices> devices_;
  std::unique_ptr<SerialSubsystem> serial_;
  Registrations commands_;
  Registration closing_;
};

}  // namespace tavrin
