#pragma once

#include <memory>
#include <string>

#include "base/task.h"
#include "buttons/button_record.h"
#include "buttons/button_window_view.h"

namespace tavrin {

class ButtonPanel;

// The help of the window-title rule, shown by the button windows and the control panel.
inline constexpr const char* kWindowTitleHelpTitle = "Visible if Window Title is on focus";
inline constexpr const char* kWindowTitleHelp =
    "This button is visible only when the selected window title is activate.  \r\n\r\n"
    "Example: If the window title is 'Application pound expert Version 1.2b' and in the field "
    "'Window Title' you enter 'POUND EXPERT'\r\n"
    "Then each time that this window take the focus this button is visible\r\n"
    "* To enter more of 1 window title: separate the name by comas.\r\n"
    "  Example: POUND EXPERT, NOTEPAD,PAGE COUNT\r\n\r\n"
    "*If this field is blank, then this button is alway visible.";

// One on-screen button F_BUTTON: its record, the layout mark, the command it
// saw last, its two-event state, and what a click, a refresh or an edit does.
// The panel creates, numbers and closes it.
class ButtonWindow {
 public:
  static constexpr const char* kRun = "RUN";
  static constexpr const char* kEditThisButton = "EDIT THIS BUTTON";
  enum class Axis { X, Y };
  enum class Move { Left, Right, Up, Down };  // "4", "6", "8", "2"

  ButtonWindow(ButtonPanel& panel, const ButtonRecord& record);
  ButtonWindow(const ButtonWindow&) = delete;
  ButtonWindow& operator=(const ButtonWindow&) = delete;
  void attach(std::unique_ptr<ButtonWindowView> view);

  // The handler of TIM_B_CHK: lays the window out, executes a pending command
  // of the broadcast and sets the visibility.
  void refresh();
  // A move or a resize of the record's values, shown at once.
  void apply_record(const ButtonRecord& record);

  const ButtonRecord& record() const { return record_; }
  int number() const { return record_.number; }
  const std::string& face_text() const { return face_text_; }
  void set_layout_mark(std::string mark) { mark_ = std::move(mark); }
  bool shown() const { return shown_; }
  bool closed() const { return closed_; }
  bool edit_switch() const { return edit_switch_; }
  int seen_command() const { return seen_command_; }
  void set_seen_command(int number) { seen_command_ = number; }

  // The button commands of the line processor.
  void set_shown(bool shown);
  void set_face_text(const std::string& text);
  void set_colour(int32_t colour);

  void set_edit_switch(bool on);
  void set_number(int number);
  bool load_picture_file(const std::string& name);  // from the configuration directory
  void save_picture();
  // The window is moved by the panel's group move, not stored.
  void show_at_offset(int dx, int dy);
  void store_offset(int dx, int dy);
  // Closed by the panel: the window goes, its picture file stays.
  void close();

  // Use: the left button on the face (use mode), a click on it. A press-and-release button
  // sends its release text once for each press, when the button goes up, even when that
  // happens while the press text is still being sent.
  void face_pressed();
  void face_released();
  void face_clicked();
  // The right button on the face, in screen twips: the group move.
  void face_right_pressed(int x, int y);
  void face_right_moved(int x, int y);
  void face_right_released(int x, int y);

  // Edit panel.
  void text_edited(std::string text);  // INP_B_TXT
  void string_to_send_edited(const std::string& text);
  void position_edited(Axis axis, const std::string& text);
  void size_edited(Axis axis, const std::string& text);
  void titles_edited(const std::string& text);
  void snap_clicked(bool on);
  void edit_switch_clicked();
  void number_clicked() { edit_switch_clicked(); }
  void move_clicked(Move move);
  // The user dragged the window in edit mode: the position texts follow.
  void window_moved(int left, int top);
  void colour_clicked();
  void font_clicked();
  void picture_load_clicked();
  void picture_paste_clicked();
  void picture_clear_clicked();
  void duplicate_clicked();
  void delete_clicked();
  void control_buttons_clicked();
  void run_clicked();
  void title_help_clicked();

 private:
  void take_command(bool edit_mode);
  void execute(const std::string& command);
  void apply_title_rule();
  void edited();  // runs the refresh unless a broadcast refresh is running
  void move_window_to_record();
  void step(Axis axis, int sign);
  // Brings the front window back, and hands the text on once it has had a
  // moment to take the focus; the face is off until then.
  void send(const std::string& text);
  Task send_after_pause(std::string text);
  void hand_on(const std::string& text);
  void send_release();
  void set_font(const ButtonFont& font);

  ButtonPanel& panel_;
  ButtonRecord record_;
  std::unique_ptr<ButtonWindowView> view_;
  std::string face_text_;
  std::string mark_ = "NEW BUTTON";
  int seen_command_ = 0;      // ACTION_CODE
  int event_number_ = 1;      // AFF_EVENT_NUMBER
  bool edit_switch_ = false;  // SW_EDIT
  bool numbers_shown_ = true;
  bool shown_ = false;
  bool closed_ = false;
  bool following_ = false;  // TIM_POS: the texts follow the window
  bool sending_ = false;
  bool held_ = false;             // a press-and-release button is down
  bool release_waiting_ = false;  // it went up while its press text was sent
  int drag_left_ = 0;
  int drag_top_ = 0;
  // Last, so that a send still waiting is dropped before what it uses.
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
  Task sending_task_;
};

}  // namespace tavrin
