#pragma once

#include <QLabel>

#include "base/status_colour.h"

namespace tavrin {

// A status label on its status colour (&H80FF80, &H8080FF) or the button face.
void show_status_look(QLabel* label, StatusColour colour);

}  // namespace tavrin
