#pragma once

#include "app/application.h"
#include "core/line_core.h"
#include "core/line_processor.h"

namespace tavrin {

// Connects the serial ports: the main port, the second port, the initialisation file and the control lines to the line processor, the settings and the exit steps.
class SerialWiring {
 public:
  SerialWiring(LineCore& core, Application& app, LineProcessor& processor);
};

}  // namespace tavrin
