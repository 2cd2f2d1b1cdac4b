#pragma once

#include <QColor>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "buttons/button_record.h"

namespace tavrin {

// A button colour (red + green·256 + blue·65536; negative for a system colour) as Qt draws it.
QColor button_colour(int32_t colour);
int32_t button_colour_value(const QColor& colour);

// The colour and font dialogs of a button window and of the control panel; nothing when cancelled.
std::optional<int32_t> ask_button_colour(QWidget* parent, int32_t current);
std::optional<ButtonFont> ask_button_font(QWidget* parent, const ButtonFont& current);

}  // namespace tavrin
