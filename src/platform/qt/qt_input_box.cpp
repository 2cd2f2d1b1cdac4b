#include "platform/qt/qt_input_box.h"

#include <QInputDialog>

#include "platform/qt/code_page.h"

namespace tavrin {

namespace {
constexpr int kTwipsPerPixel = 15;
}

std::string QtInputBox::ask(const std::string& prompt, const std::string& title,
                            const std::string& default_answer,
                            std::optional<ScreenPoint> position) {
  QInputDialog dialog;
  dialog.setWindowTitle(to_unicode(title));
  dialog.setLabelText(to_unicode(prompt));
  dialog.setTextValue(to_unicode(default_answer));
  if (position) dialog.move(position->x_twips / kTwipsPerPixel, position->y_twips / kTwipsPerPixel);
  if (dialog.exec() != QDialog::Accepted) return std::string();
  return from_unicode(dialog.textValue());
}

}  // namespace tavrin
