#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>
#include <map>
#include <memory>

#include "app/application.h"
#include "presenters/arrow_blink.h"
#include "presenters/debugger.h"
#include "presenters/filter_editor.h"
#include "presenters/main_window.h"
#include "ui/channel_refs.h"
#include "ui/help_window.h"
#include "ui/manual_window.h"

namespace tavrin {

class DataFlowPicture;
class KeyboardPanel;
class StepPanel;

// The logic of the tools that live in panels of the main window.
struct PanelTools {
  FilterEditor& filter_editor;
  Debugger& debugger;
};

// F_MAIN on the screen: the password strip (INP_PASS, the instance label, the
// hint, save, change passwords, the read-only marker, minimise), the picture
// FR_MAIN with its settings panels, and the first-use panel FR_STEP.
class MainWindowWidget : public QWidget, public MainWindowView {
 public:
  static constexpr int kWidthTwips = 11655;
  static constexpr int kPasswordTopTwips = 90;
  static constexpr int kLockedExtraTwips = 1200;
  static constexpr int kMainTopTwips = 600;
  static constexpr int kUnlockedExtraTwips = 500;
  static constexpr int kTrayClearance = 48;  // pixels between a new window and the screen's edges

  MainWindowWidget(Application& app, LineCore& core, MainWindow& logic, ChannelRefs channels,
                   ArrowBlink& blink, InputBox& input, MessageBox& messages, PanelTools tools);
  ~MainWindowWidget() override;

  // The title and the instance label, once the command line is read.
  void show_title();
  // Without a tray the window is an ordinary one, on the task bar and minimisable.
  void use_tray(bool tray);
  // Puts the window where a skin says, instead of near the tray at its first showing.
  void place(const QPoint& position);
  // How lines are typed, in the keyboard panel.
  void show_keyboard_backend(const std::string& backend);

  // MainWindowView
  bool window_shown() const override { return isVisible() && !isMinimized(); }
  void show_window() override;
  void hide_window() override;
  void minimise_window() override;
  void focus_password_field() override;
  void clear_password_field() override;
  void show_form(bool unlocked) override;
  void show_password_hint(bool shown) override;
  void open_help(HelpPlacement placement) override;
  void close_help() override;
  void show_step_panel(bool shown) override;
  void show_panel(const std::string& panel) override;
  void show_read_only(bool shown) override;
  void show_about(const std::string& text) override;
  void open_address(const std::string& address) override;
  void open_manual(const std::string& page) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void build_strip();
  void fit_height();
  void place_help_below();

  Application& app_;
  LineCore& core_;
  MainWindow& logic_;
  MessageBox& messages_;
  InputBox& input_;
  QLineEdit* password_edit_ = nullptr;
  QLabel* instance_label_ = nullptr;
  QLabel* password_picture_ = nullptr;
  QToolButton* read_only_picture_ = nullptr;
  QToolButton* save_button_ = nullptr;
  QToolButton* password_edit_button_ = nullptr;
  QToolButton* locked_help_button_ = nullptr;
  DataFlowPicture* main_frame_ = nullptr;
  StepPanel* step_frame_ = nullptr;
  std::map<std::string, QWidget*> panels_;
  KeyboardPanel* keyboard_panel_ = nullptr;
  std::unique_ptr<HelpWindow> help_;
  std::unique_ptr<ManualWindow> manual_;
  bool unlocked_ = false;
  bool tray_ = true;
  bool placed_ = false;
};

}  // namespace tavrin
