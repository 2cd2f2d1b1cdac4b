#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QListWidget>
#include <QScrollBar>
#include <QToolButton>
#include <QWidget>

#include "buttons/button_panel_view.h"
#include "platform/qt/window_groups.h"
#include "settings/settings_model.h"

namespace tavrin {

class ButtonPanel;

// The buttons control panel window: the button list with its tick boxes and
// the group operations. It stays on top; closing it only hides it.
class ButtonsPanelWidget : public QWidget, public ButtonPanelView {
 public:
  explicit ButtonsPanelWidget(SettingsModel& settings);
  // The logic is made after the view; the controls reach it from then on.
  void attach(ButtonPanel& logic);
  // The groups the button windows in use are shown in.
  WindowGroups& window_groups() { return window_groups_; }

  bool panel_visible() const override { return isVisible(); }
  void show_panel() override;
  void hide_panel() override { hide(); }
  void make_topmost() override;
  void item_added(const std::string& text, bool ticked) override;
  void item_changed(int index, const std::string& text, bool ticked) override;
  void item_removed(int index) override;
  void speed_changed(int speed) override;
  std::optional<int32_t> choose_colour() override;
  std::optional<ButtonFont> choose_font(const ButtonFont& preset) override;
  std::optional<std::string> choose_export_file(const std::string& directory) override;
  std::optional<std::string> choose_import_file(const std::string& directory) override;
  std::optional<std::string> ask_text(const std::string& prompt) override;
  bool ask_yes_no(const std::string& question, const std::string& title) override;
  void show_error(const std::string& text) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QToolButton* button(const char* name, const QString& caption, const QString& tool_tip, QRect at);

  SettingsModel& settings_;
  WindowGroups window_groups_;
  ButtonPanel* logic_ = nullptr;
  QListWidget* list_;
  QScrollBar* speed_;
  QToolButton* speed_help_;
  QFrame* gauge_;
  QCheckBox* movable_;
  Registration movable_binding_;
  bool filling_ = false;
  int32_t last_colour_ = 0;
};

}  // namespace tavrin
