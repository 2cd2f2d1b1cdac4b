/*
 * Shows a modal message with only an OK button, built for each call. qt_icon maps each MessageIcon
 * to a QMessageBox icon, and None or any unlisted value gives no icon. The box is attached to its
 * opener and raised before exec blocks.
 */
#include "platform/qt/qt_message_box.h"

#include <QMessageBox>

#include "platform/qt/code_page.h"
#include "platform/qt/window_raising.h"

namespace tavrin {

namespace {

QMessageBox::Icon qt_icon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void QtMessageBox::show(const std::string& message, const std::string& title, MessageIcon icon) {
  QMessageBox box(qt_icon(icon), to_unicode(title), to_unicode(message), QMessageBox::Ok);
  attach_to_opener(box, opening_window(main_window_));
  box.setWindowModality(Qt::ApplicationModal);
  bring_forward(box);
  box.exec();
}

}  // namespace tavrin
