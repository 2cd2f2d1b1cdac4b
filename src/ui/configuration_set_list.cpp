/*
 * Shows configuration sets in a combo box whose closed face always paints the stored text_, not
 * the current item. Opening the popup first calls dropping_down, so the owner can refill the
 * entries through set_entries. Picking an entry clears the selection again and passes the entry's
 * text, not its display name, to chosen. The closed list ignores every key except the opening
 * ones, and ignores the wheel, so it never changes a choice by itself.
 */
#include "ui/configuration_set_list.h"

#include <QKeyEvent>
#include <QStylePainter>
#include <QWheelEvent>

#include "platform/qt/code_page.h"
#include "ui/control_names.h"

namespace tavrin {

ConfigurationSetList::ConfigurationSetList(QWidget* parent) : QComboBox(parent) {
  name_control(this, "LST_MULTI_CFG", kCaption, kCaption);
  setEditable(false);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  hide();  // until a refresh finds set files
  connect(this, &QComboBox::activated, this, [this](int index) {
    const QString entry = itemData(index).toString();
    // No entry stays current, and the face shows text_ whichever entry was picked.
    setCurrentIndex(-1);
    // If no chosen callback is set, the pick is dropped.
    if (chosen) chosen(from_unicode(entry));
  });
}

std::string ConfigurationSetList::list_text() const { return from_unicode(text_); }

void ConfigurationSetList::set_list_text(const std::string& text) {
  text_ = to_unicode(text);
  // An empty text falls back to the caption, so screen readers still get a name.
  setAccessibleName(text_.isEmpty() ? QString(kCaption) : text_);
  update();
}

void ConfigurationSetList::set_entries(const std::vector<ConfigurationSetEntry>& entries) {
  clear();
  for (const ConfigurationSetEntry& entry : entries) {
    // The item shows the display name; the item data carries entry.text(), which the activated
    // handler passes to chosen.
    addItem(to_unicode(entry.display_name), to_unicode(entry.text()));
  }
  setCurrentIndex(-1);
}

void ConfigurationSetList::focus_main_picture() {
  // The picture is looked up by object name within the same top-level window; if none is found,
  // focus stays where it is.
  if (QWidget* picture = window()->findChild<QWidget*>("FR_MAIN")) {
    picture->setFocus(Qt::OtherFocusReason);
  }
}

void ConfigurationSetList::showPopup() {
  // This runs before Qt opens the popup, so entries filled by the callback are already listed when
  // it appears.
  if (dropping_down) dropping_down();
  QComboBox::showPopup();
}

void ConfigurationSetList::keyPressEvent(QKeyEvent* event) {
  const bool opens = event->key() == Qt::Key_F4 || event->key() == Qt::Key_Space ||
                     ((event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) &&
                      event->modifiers().testFlag(Qt::AltModifier));
  if (opens) {
    QComboBox::keyPressEvent(event);
  } else {
    // Ignored keys go on to the parent widget instead of moving the current entry.
    event->ignore();
  }
}

// The wheel event goes on to the parent, so scrolling over the closed list picks nothing.
void ConfigurationSetList::wheelEvent(QWheelEvent* event) { event->ignore(); }

// The closed list shows its text (the set chosen last), whatever entry is current.
void ConfigurationSetList::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText = text_;
  option.currentIcon = QIcon();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace tavrin
