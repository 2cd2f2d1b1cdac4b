/*
 * Asks for one line of text in a modal QInputDialog built for each call. The prompt labels wrap at
 * a fixed width, the dialog is attached to its opener and raised, and the answer passes back
 * through from_unicode.
 */
#include "platform/qt/qt_input_box.h"

#include <QInputDialog>
#include <QLabel>

#include "platform/qt/code_page.h"
#include "platform/qt/window_raising.h"

namespace tavrin {

namespace {
constexpr int kTwipsPerPixel = 15;
// Long prompts wrap at this width, so the box stays narrow enough for any screen.
constexpr int kPromptWidth = 460;
}  // namespace

std::string QtInputBox::ask(const std::string& prompt, const std::string& title,
                            const std::string& default_answer,
                            std::optional<ScreenPoint> position) {
  QInputDialog dialog;
  dialog.setWindowTitle(to_unicode(title));
  dialog.setLabelText(to_unicode(prompt));
  dialog.setTextValue(to_unicode(default_answer));
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    label->setWordWrap(true);
    label->setFixedWidth(kPromptWidth);
  }
  attach_to_opener(dialog, opening_window(main_window_));
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.adjustSize();
  // Positions come in twips: at 15 per pixel, 1500 twips places the dialog 100 pixels in.
  if (position) dialog.move(position->x_twips / kTwipsPerPixel, position->y_twips / kTwipsPerPixel);
  bring_forward(dialog);
  // Cancelling gives an empty string, just like an accepted empty answer.
  if (dialog.exec() != QDialog::Accepted) return std::string();
  return from_unicode(dialog.textValue());
}

}  // namespace tavrin
