/*
 * Builds the common frame of a settings panel: a raised panel at the fixed twips place, a bold
 * heading taken from the title, and an OK button whose click goes to the main window's logic.
 * Derived panels add their own controls through place and caption in their constructors, and the
 * panel is created hidden.
 */
#include "ui/settings_panel.h"

#include "ui/twips.h"

namespace tavrin {

SettingsPanel::SettingsPanel(QWidget* parent, const char* name, const QString& title, int ok_index,
                             MainWindow& logic, SettingsModel& settings)
    : QFrame(parent), logic_(logic), binder_(settings) {
  setObjectName(name);
  setAccessibleName(title);
  setGeometry(twips_rect(kLeftTwips, kTopTwips, kWidthTwips, kHeightTwips));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setLineWidth(2);
  setAutoFillBackground(true);
  // The heading spans the panel less 10 pixels on each side; width() is already the panel's width
  // because setGeometry ran above.
  auto* heading = caption(title, 10, 6, width() - 20, 22);
  QFont font = heading->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.15);
  heading->setFont(font);

  auto* ok = new QPushButton("OK", this);
  // The OK button's control name carries the panel's index (ok_index 1 gives B_OK_DIALOG(1)), and
  // it sits 10 pixels in from the right and 8 up from the bottom.
  place(ok, QString("B_OK_DIALOG(%1)").arg(ok_index), "OK", width() - 80, height() - 36, 70, 28);
  connect(ok, &QPushButton::clicked, this, [this] { logic_.ok_clicked(); });
  hide();
}

QLabel* SettingsPanel::caption(const QString& text, int left, int top, int width, int height) {
  auto* label = new QLabel(text, this);
  label->setGeometry(left, top, width, height);
  return label;
}

}  // namespace tavrin
