/*
 * Builds a USB bus and a scale log on the program's loop and registers the USB commands on a
 * shared reading. It then starts the scale, whose lines enter the processor tagged as coming from
 * USB, and leaving the scale is an exit step.
 */
#include "wiring/usb_wiring.h"

#include "core/source_tag.h"
#include "wiring/program.h"

namespace tavrin {

UsbWiring::UsbWiring(Program& program)
    : bus_(program.loop),
      log_(program.loop, program.files, program.drive.native(ScaleLog::kFileName),
           [&settings = program.app.settings()] { return settings.get(&ScaleSection::log); }) {
  commands_ = register_usb_commands(program.core.commands, reading_);
  scale_ = std::make_unique<UsbScale>(program.loop, program.app.settings(), bus_, log_,
                                      program.core.trace, reading_,
                                      [&processor = program.processor](std::string line) {
                                        processor.receive(std::move(line), Source::Usb);
                                      });
  closing_ = program.app.add_exit_step([this] { scale_->leave(); });
}

}  // namespace tavrin
