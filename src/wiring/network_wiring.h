#pragma once

#include "app/application.h"
#include "core/line_core.h"
#include "core/line_processor.h"

namespace tavrin {

// Connects the TCP link, UDP sending, the plugin link, and the watched input file and output file to the line processor, the settings and the exit steps.
class NetworkWiring {
 public:
  NetworkWiring(LineCore& core, Application& app, LineProcessor& processor);
};

}  // namespace tavrin
