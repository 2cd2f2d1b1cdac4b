/*
 * Converts button colours between the packed integer stored in records and QColor. It also wraps
 * Qt's colour and font dialogs, so that a cancel gives nothing and a choice comes back in stored
 * form.
 */
#include "ui/button_dialogs.h"

#include <QColorDialog>
#include <QFontDialog>

#include "platform/qt/code_page.h"

namespace tavrin {

QColor button_colour(int32_t colour) {
  if (colour < 0) return QColor();  // a system colour: the palette's button face
  // Red is the low byte: 0x0080FF gives red 255, green 128, blue 0.
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

int32_t button_colour_value(const QColor& colour) {
  return colour.red() + colour.green() * 256 + colour.blue() * 65536;
}

std::optional<int32_t> ask_button_colour(QWidget* parent, int32_t current) {
  // An invalid QColor from a system colour opens the dialog with its default colour.
  const QColor chosen = QColorDialog::getColor(button_colour(current), parent, "Color");
  if (!chosen.isValid()) return std::nullopt;
  return button_colour_value(chosen);
}

std::optional<ButtonFont> ask_button_font(QWidget* parent, const ButtonFont& current) {
  bool ok = false;
  // The name passes through the code page helpers in both directions, as the other button texts
  // do.
  QFont initial(to_unicode(current.name));
  initial.setPointSizeF(current.size);
  initial.setBold(current.bold);
  initial.setItalic(current.italic);
  initial.setStrikeOut(current.strikethrough);
  initial.setUnderline(current.underline);
  const QFont f = QFontDialog::getFont(&ok, initial, parent, "Font");
  // A cancelled dialog leaves ok false; a choice is returned in the order of ButtonFont's fields.
  if (!ok) return std::nullopt;
  return ButtonFont{from_unicode(f.family()), f.bold(),      f.italic(),
                    f.pointSizeF(),           f.strikeOut(), f.underline()};
}

}  // namespace tavrin
