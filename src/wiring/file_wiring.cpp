#include "wiring/file_wiring.h"

#include "wiring/network_wiring.h"
#include "wiring/program.h"

namespace tavrin {

// When the output file writes at once for a DATETIMESEQ name, the TCP framing speeds up with it.
FileWiring::FileWiring(Program& program)
    : core_(program.core),
      file_(program.core, program.processor, program.app.settings(),
            program.app.configuration().files(), file_watch_, program.app.configuration().drive(),
            [&program](int interval_ms) {
              if (program.network) program.network->tcp().set_framing_interval(interval_ms);
            }) {
  core_.ports.file = &file_;
}

FileWiring::~FileWiring() { core_.ports.file = nullptr; }

}  // namespace tavrin
