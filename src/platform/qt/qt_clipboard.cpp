#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/qt/code_page.h"

namespace tavrin {

std::string QtClipboard::text() const { return from_unicode(QGuiApplication::clipboard()->text()); }

void QtClipboard::set_text(const std::string& text) {
  QGuiApplication::clipboard()->setText(to_unicode(text));
}

}  // namespace tavrin
