/*
 * Colours a status label by filling its background with a status colour from the flow pictures or
 * with the button face, starting from its parent's palette.
 */
#include "ui/status_look.h"

#include "ui/flow_pictures.h"

namespace tavrin {

void show_status_look(QLabel* label, StatusColour colour) {
  label->setAutoFillBackground(true);
  // Starting from the parent's palette rather than the label's drops any colour set before, so
  // switching back to the button face leaves no green or red behind.
  QPalette palette =
      label->parentWidget() != nullptr ? label->parentWidget()->palette() : label->palette();
  switch (colour) {
    case StatusColour::LightGreen:
      palette.setColor(QPalette::Window, flow_pictures::kLightGreen);
      palette.setColor(QPalette::WindowText, Qt::black);
      break;
    case StatusColour::LightRed:
      palette.setColor(QPalette::Window, flow_pictures::kLightRed);
      palette.setColor(QPalette::WindowText, Qt::black);
      break;
    case StatusColour::ButtonFace:
      // The button face changes only the background; the text keeps the parent's colour.
      palette.setColor(QPalette::Window, palette.color(QPalette::Button));
      break;
  }
  label->setPalette(palette);
}

}  // namespace tavrin
