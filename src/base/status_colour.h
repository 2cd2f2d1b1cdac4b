#pragma once

namespace tavrin {

// The colours a section's status box takes: the button face, &H80FF80 and the colour of ROUGE
// (&H8080FF). Every channel shows its state with them.
enum class StatusColour { ButtonFace, LightGreen, LightRed };

}  // namespace tavrin
