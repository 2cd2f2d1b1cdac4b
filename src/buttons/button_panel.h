#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "buttons/button_panel_view.h"
#include "buttons/button_save.h"
#include "buttons/button_services.h"
#include "buttons/button_window.h"

namespace tavrin {

// Makes the view of a new button window.
using ButtonViewFactory = std::function<std::unique_ptr<ButtonWindowView>(ButtonWindow&)>;

// The buttons control panel: the button list, the button windows it creates
// and numbers, the command broadcast they share, loading and saving button
// files, and the panel's group operations.
class ButtonPanel {
 public:
  static constexpr const char* kMaximum = "Maximum 999 buttons";
  static constexpr const char* kDefaultFile = "DEFAULT_BUTTONS.CFG";

  struct Item {
    std::string text;
    bool ticked = true;
  };

  ButtonPanel(ButtonServices services, ButtonPanelView& view, ButtonViewFactory make_view);
  ~ButtonPanel();
  ButtonPanel(const ButtonPanel&) = delete;
  ButtonPanel& operator=(const ButtonPanel&) = delete;

  // Public operations.
  void load_button_file(const std::string& file_name);
  void refresh_buttons();
  // The command broadcast (AFF_ACTION_CODE): every window refreshes and executes it.
  void broadcast(const std::string& command);
  // Every button's line to the file at `path`, written by TIM_SAVE.
  void save_all(const std::string& path);
  void save_default();  // "Save cfg": DEFAULT_BUTTONS.CFG, deleted when there is no button
  // Closes every button window and empties the list (a full reload, the end).
  void close_all();
  void start_hide();  // START_HIDE
  // The on-screen buttons section switched off: every button deleted, the empty
  // configuration saved, the panel hidden.
  void remove_all();
  void show_panel();  // IMG_EDIT_BUTTON
  void hide_panel() { view_.hide_panel(); }

  // Controls of the panel.
  void add_clicked();  // B_ADD, IMG_ADD_BUTTON
  void delete_clicked();
  void item_clicked(int index, bool ticked);
  void view_all_clicked(bool tick);  // B_VIEW_ALL(0) and (1)
  void view_config_clicked(bool on);
  void view_numbers_clicked(bool on);
  void position_clicked(ButtonWindow::Move move);
  void speed_scrolled(int value);  // SCRL_POS_SPEED, 100 to 900
  void speed_help_clicked();
  void window_title_clicked();
  void title_help_clicked();
  void colour_clicked();
  void font_clicked();
  void save_cfg_clicked() { save_default(); }
  void export_clicked();
  void import_clicked();
  void run_clicked();

  // State the windows read.
  const ButtonServices& services() const { return services_; }
  bool loading() const { return loading_; }
  bool broadcasting() const { return broadcasting_; }
  int command_number() const { return command_number_; }
  const std::string& command_text() const { return command_text_; }
  bool configuration_open() const;
  const FrontWindowRecord& front_window() const;
  int speed() const { return speed_; }
  bool item_ticked(int number) const;
  void set_item_text(int number, const std::string& text);
  void collect_line(const std::string& line) { saver_.collect(line); }

  // Used by the windows.
  void duplicate(const ButtonWindow& copied);
  void delete_button(int number);
  void window_sending(bool sending);
  void drag_started(int x, int y);
  void drag_moved(int x, int y);
  void drag_ended(int x, int y);
  bool dragging() const { return dragging_; }
  std::string configuration_file(const std::string& name) const;
  void show_message(const std::string& text, const std::string& title, MessageIcon icon);

  const std::vector<Item>& items() const { return items_; }
  size_t count() const { return items_.size(); }
  ButtonWindow* window(int number);
  const std::vector<std::unique_ptr<ButtonWindow>>& windows() const { return windows_; }

 private:
  ButtonWindow& create_window(const ButtonRecord& record);
  void append_item(int number);
  void sweep_closed();
  void restore_panel(bool was_visible);
  void schedule_cleanup();

  ButtonServices services_;
  ButtonPanelView& view_;
  ButtonViewFactory make_view_;
  std::vector<Item> items_;
  std::vector<std::unique_ptr<ButtonWindow>> windows_;  // index == number
  // Closed windows wait here while a button sends: the send may run events.
  std::vector<std::unique_ptr<ButtonWindow>> retired_;
  ButtonSaver saver_;
  ButtonFont template_font_;
  std::string command_text_;
  int command_number_ = 0;
  int speed_ = 100;
  int sending_ = 0;
  bool loading_ = false;
  bool broadcasting_ = false;
  bool dragging_ = false;
  int drag_x_ = 0;
  int drag_y_ = 0;
  FrontWindowRecord no_front_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tavrin
