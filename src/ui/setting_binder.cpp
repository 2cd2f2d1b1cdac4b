#include "ui/setting_binder.h"

#include "platform/qt/code_page.h"

namespace tavrin {

void SettingBinder::on_change(const std::string& name, std::function<void()> show) {
  actions_ += model_.add_stored_action(name, show);
  show();
}

void SettingBinder::bind_text(QLineEdit* field, const std::string& name) {
  // Every change counts, also one made from outside (a screen reader, an automation tool);
  // the change this binder shows itself leaves the setting as it is.
  QObject::connect(field, &QLineEdit::textChanged, field, [this, name](const QString& text) {
    const std::string value = from_unicode(text);
    if (model_.stored(name) != value) model_.store(name, value);
  });
  on_change(name, [this, field, name] {
    const QString text = to_unicode(model_.stored(name));
    if (field->text() != text) field->setText(text);
  });
}

void SettingBinder::bind_check(QAbstractButton* box, const std::string& name) {
  box->setCheckable(true);
  QObject::connect(box, &QAbstractButton::toggled, box, [this, name](bool on) {
    if (model_.stored_on(name) != on) model_.store_on(name, on);
  });
  on_change(name, [this, box, name] {
    const bool on = model_.stored_on(name);
    if (box->isChecked() != on) box->setChecked(on);
  });
}

void SettingBinder::bind_options(
    const std::vector<std::pair<QAbstractButton*, std::string>>& options) {
  auto show_all = [this, options] {
    for (const auto& [button, name] : options) button->setChecked(model_.stored_on(name));
  };
  for (const auto& [button, name] : options) {
    button->setCheckable(true);
    button->setAutoExclusive(false);  // the settings decide, also when none is selected
    // Selecting one (by a click or from outside) picks it; unselecting the picked one is
    // undone, as a click on a picked option changes nothing.
    QObject::connect(button, &QAbstractButton::toggled, button,
                     [this, name = name, show_all](bool on) {
                       if (on && !model_.stored_on(name)) model_.store_on(name, true);
                       show_all();
                     });
    on_change(name, show_all);
  }
}

void SettingBinder::bind_combo(QComboBox* box, const std::string& name) {
  if (box->isEditable()) {
    QObject::connect(box, &QComboBox::editTextChanged, box, [this, box, name](const QString& text) {
      if (to_unicode(model_.stored(name)) != text) model_.store(name, from_unicode(text));
    });
  }
  QObject::connect(box, &QComboBox::currentTextChanged, box, [this, name](const QString& text) {
    const std::string value = from_unicode(text);
    if (model_.stored(name) != value) model_.store(name, value);
  });
  on_change(name, [this, box, name] {
    const QString text = to_unicode(model_.stored(name));
    if (box->currentText() == text) return;
    const int index = box->findText(text);
    if (index >= 0) box->setCurrentIndex(index);
    if (box->isEditable()) box->setEditText(text);
  });
}

}  // namespace tavrin
