#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "settings/settings_model.h"

namespace tavrin {

// Keeps controls and settings in step both ways: an edit by the operator sets
// the setting (which runs its actions), and a change of the setting from
// anywhere (a load, a command, another control) shows in the control. The
// setting's change actions stay registered after a view is gone, so they are
// guarded by a token that dies with the binder.
class SettingBinder {
 public:
  explicit SettingBinder(SettingsModel& model) : model_(model) {}

  SettingsModel& model() const { return model_; }

  // Every edit sets the setting, as the operator types.
  void bind_text(QLineEdit* field, const std::string& name);
  void bind_check(QAbstractButton* box, const std::string& name);
  // Every change of the current text sets the setting: a pick, an edit, a change from outside.
  void bind_combo(QComboBox* box, const std::string& name);
  // Option buttons of one group: picking one selects it; the others follow.
  void bind_options(const std::vector<std::pair<QAbstractButton*, std::string>>& options);
  // Runs `show` now and after every change of the setting.
  void on_change(const std::string& name, std::function<void()> show);

 private:
  SettingsModel& model_;
  Registrations actions_;
};

}  // namespace tavrin
