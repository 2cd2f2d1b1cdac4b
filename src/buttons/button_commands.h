#pragma once

#include "base/registration.h"

namespace tavrin {

struct LineCore;
class ButtonPanel;

// "{BUTTON_SHOW[", "{BUTTON_HIDE[", "{BUTTON_COLOR[" (buttons chosen by
// number or ALL), "{TX_BUTTON_TXT[" (a button's face text, EMPTY clears it)
// and "{BUTTON_TXT[" (the face text of a button, as a value).
[[nodiscard]] Registrations register_button_commands(LineCore& core, ButtonPanel& panel);

}  // namespace tavrin
