/*
 * Plugs the key sender's typing output, the path-override directives and the desktop into the
 * core's ports for as long as this wiring lives, and clears all three when it goes.
 */
#include "wiring/keyboard_wiring.h"

namespace tavrin {

KeyboardWiring::KeyboardWiring(LineCore& core, Desktop& desktop, const KeyboardSettings& settings)
    : core_(core),
      sender_(desktop, core.loop, settings),
      output_(sender_, settings, path_override_),
      directives_(path_override_) {
  core_.ports.keyboard = &output_;
  core_.ports.directives = &directives_;
  core_.desktop.windows = &desktop;
}

KeyboardWiring::~KeyboardWiring() {
  core_.ports.keyboard = nullptr;
  core_.ports.directives = nullptr;
  core_.desktop.windows = nullptr;
}

}  // namespace tavrin
