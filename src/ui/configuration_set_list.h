#pragma once

#include <QComboBox>
#include <functional>

#include "config_files/configuration_sets.h"

namespace tavrin {

// LST_MULTI_CFG: the drop-down list of configuration sets. It is filled when
// it drops down; it shows a set's display name, never its key, and typing
// into it is ignored.
class ConfigurationSetList : public QComboBox, public ConfigurationSetsView {
 public:
  static constexpr const char* kCaption = "Select a specific configuration ...";

  explicit ConfigurationSetList(QWidget* parent);

  std::function<void()> dropping_down;                   // fill the list
  std::function<void(const std::string& entry)> chosen;  // choose a set

  // ConfigurationSetsView
  bool list_shown() const override { return !isHidden(); }
  void show_list(bool shown) override { setVisible(shown); }
  std::string list_text() const override;
  void set_list_text(const std::string& text) override;
  void set_entries(const std::vector<ConfigurationSetEntry>& entries) override;
  void focus_main_picture() override;

  void showPopup() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A set is chosen only from the open list: typed letters, arrows and the wheel on the closed
  // list choose nothing; F4, Alt+Down and the space bar open it.
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QString text_ = kCaption;
};

}  // namespace tavrin
