/*
 * Drives one on-screen button: it owns the button's ButtonRecord, mirrors it into a
 * ButtonWindowView and follows the shared state of the ButtonPanel. The panel posts commands as a
 * text with a running number; each refresh takes the newest one once, lays the window out for edit
 * or run mode and, in run mode, shows or hides it by the front window's title. Clicks and presses
 * on the face send the button's text through the services, one send at a time, with the face
 * disabled until hand_on.
 */
#include "buttons/button_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "buttons/button_kinds.h"
#include "buttons/button_panel.h"
#include "core/notation.h"
#include "core/text_util.h"

namespace tavrin {

namespace {

// Values of mark_ besides kEditThisButton and kRun; assigning either makes the next edit-mode
// refresh lay the window out again.
constexpr const char* kPosition = "POSITION";
constexpr const char* kResize = "RESIZE";
// Separates the free-text part of a command from its keyword, and the parts of a FONT command.
constexpr char kArgumentMark = '\xFE';  // character 254
constexpr double kSendPause = 0.01;
constexpr int kDuplicateOffset = 250;

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// "TRUE", or "VRAI" trimmed and in any case.
bool yes_word(const std::string& text) {
  const std::string word = to_upper(trim_blanks(text));
  return text == "TRUE" || word == "VRAI";
}

// A "True"/"False" word or a number.
bool word_or_number(const std::string& text) {
  const std::string word = to_upper(trim_blanks(text));
  if (word == "TRUE" || word == "VRAI") return true;
  // Any nonzero number counts as true, so "2" and "True" both give true.
  return read_number(text) != 0;
}

std::string two_digits(int value) {
  char buffer[8];
  // Only the last two digits are kept, so a year is written with two digits.
  std::snprintf(buffer, sizeof buffer, "%02d", value % 100);
  return buffer;
}

}  // namespace

ButtonWindow::ButtonWindow(ButtonPanel& panel, const ButtonRecord& record)
    : panel_(panel), record_(record), face_text_(record.text) {}

void ButtonWindow::attach(std::unique_ptr<ButtonWindowView> view) {
  view_ = std::move(view);
  // A new view receives the whole record before the window is placed at its stored position.
  view_->set_number(record_.number);
  view_->set_face_text(face_text_);
  view_->set_face_colour(record_.back_colour);
  view_->set_face_font(record_.font);
  view_->set_face_size(twips_of(record_.size_x), twips_of(record_.size_y));
  view_->show_record(record_);
  view_->set_title_rule(record_.window_titles);
  move_window_to_record();
}

void ButtonWindow::apply_record(const ButtonRecord& record) {
  // The incoming record's number is discarded; the window keeps the number it had.
  const int number = record_.number;
  record_ = record;
  record_.number = number;
  face_text_ = record_.text;
  if (!view_) return;
  view_->set_face_text(face_text_);
  view_->set_face_colour(record_.back_colour);
  view_->set_face_font(record_.font);
  view_->set_face_size(twips_of(record_.size_x), twips_of(record_.size_y));
  view_->show_record(record_);
  move_window_to_record();
}

void ButtonWindow::refresh() {
  // Nothing happens while the panel loads or after the window was closed.
  if (panel_.loading() || closed_) return;
  if (record_.number == 9999) {  // the template window is never shown
    set_shown(false);
    return;
  }
  if (panel_.configuration_open()) {
    // The edit layout is applied on entering edit mode, and again after a position, size or
    // edit-switch change resets mark_.
    if (mark_ != kEditThisButton) {
      // Once following, the window stays where the user dragged it, since window_moved has written
      // that position into the record.
      if (!following_) move_window_to_record();
      view_->lay_out(edit_switch_ ? ButtonLayout::EditPanel : ButtonLayout::Edit, numbers_shown_);
      mark_ = kEditThisButton;
    }
    take_command(true);
    // A DEL command can close this window.
    if (closed_) return;
    // In edit mode a button is visible exactly when its entry in the panel list is ticked.
    set_shown(panel_.item_ticked(record_.number));
    following_ = true;
    return;
  }
  following_ = false;
  take_command(false);
  if (closed_) return;
  // Layout, title rule and topmost state are set once per return to run mode; the title test below
  // runs on every refresh.
  if (mark_ != kRun) {
    mark_ = kRun;
    view_->set_title_rule(record_.window_titles);  // edited in edit mode only
    view_->lay_out(ButtonLayout::Use, false);
    move_window_to_record();
    view_->raise_topmost();
  }
  apply_title_rule();
}

void ButtonWindow::take_command(bool edit_mode) {
  // Each broadcast carries a new command number, so a window acts on a command only once however
  // often refresh runs.
  if (seen_command_ == panel_.command_number()) return;
  seen_command_ = panel_.command_number();
  const std::string& command = panel_.command_text();
  // The keyword is the text before the first comma, or the whole command when it has none.
  const std::string keyword = command.substr(0, command.find(','));
  if (keyword == "SAVE_ALL") {
    // Every window answers SAVE_ALL with its file line, in either mode.
    panel_.collect_line(button_file_line(record_));
    return;
  }
  // Deleting renumbers the buttons in either mode, so that the list and the
  // windows always stay in step.
  if (keyword != "DEL" && !edit_mode) return;
  execute(command);
}

void ButtonWindow::execute(const std::string& command) {
  const std::vector<std::string> fields = split(command, ',');
  const std::string& keyword = fields[0];
  const std::string argument = fields.size() > 1 ? fields[1] : std::string();
  const size_t mark = command.find(kArgumentMark);
  const std::string after_mark = mark == std::string::npos ? "" : command.substr(mark + 1);

  if (keyword == "DEL") {
    int below = 0;
    // The argument lists deleted numbers separated by dashes. With "DEL,2-5", button 3 has one
    // deleted number below it and becomes 2, button 5 deletes its picture file and closes, and
    // button 7 becomes 5.
    for (const std::string& listed : split(argument, '-')) {
      if (is_blank(listed)) continue;
      const long long n = read_whole_number(listed);
      if (n == record_.number) {
        if (!record_.picture.empty() && panel_.services().files) {
          panel_.services().files->remove(panel_.configuration_file(record_.picture));
        }
        close();
        return;
      }
      if (n < record_.number) ++below;
    }
    if (below > 0) set_number(record_.number - below);
    return;
  }
  if (keyword == "VIEW_NO") {
    // VIEW_NO reaches every window, shown or not, and lays out again only a window already in its
    // edit layout.
    numbers_shown_ = yes_word(argument);
    if (view_ && mark_ == kEditThisButton)
      view_->lay_out(edit_switch_ ? ButtonLayout::EditPanel : ButtonLayout::Edit, numbers_shown_);
    return;
  }
  if (!shown_) return;  // the rest acts on the selected buttons
  if (keyword == "PX" || keyword == "PY") {
    // A "+" argument steps forward; any other argument steps back.
    step(keyword == "PX" ? Axis::X : Axis::Y, argument == "+" ? 1 : -1);
  } else if (keyword == "VIEWCFG") {
    set_edit_switch(yes_word(argument));
  } else if (keyword == "VISIBLE_IF_WIN" || keyword == "VISIBLE_IF_WIN_SNAP") {
    // The titles are the text after the first argument mark, so they may contain commas.
    titles_edited(after_mark);
    if (keyword == "VISIBLE_IF_WIN_SNAP") record_.snap = true;
    if (view_) view_->show_record(record_);
  } else if (keyword == "COLOR") {
    // The whole number is wrapped to 32 bits, as colours read from the file are.
    set_colour(static_cast<int32_t>(static_cast<uint32_t>(read_whole_number(argument))));
  } else if (keyword == "FONT") {
    const std::vector<std::string> parts =
        split(command.substr(std::min(command.size(), keyword.size() + 1)), kArgumentMark);
    if (parts.size() < 6) return;
    ButtonFont font = record_.font;
    // An empty name or a size that is not positive keeps the current value.
    if (!parts[0].empty()) font.name = parts[0];
    font.bold = read_flag(parts[1]);
    font.italic = word_or_number(parts[2]);
    if (read_number(parts[3]) > 0) font.size = read_number(parts[3]);
    font.strikethrough = word_or_number(parts[4]);
    font.underline = word_or_number(parts[5]);
    set_font(font);
  }
}

void ButtonWindow::apply_title_rule() {
  if (title_count(record_.window_titles) == 0) return;
  const FrontWindowRecord& front = panel_.front_window();
  const std::string front_title = to_upper(trim_blanks(front.title));
  // Titles are matched as substrings of the upper-cased front title: with titles "notepad,calc"
  // and a front title "Untitled - Notepad" the first matches and the button shows. Each title that
  // does not match hides it, so it ends hidden when none matches.
  for (const std::string& title : split(to_upper(trim_blanks(record_.window_titles)), ',')) {
    // An empty title ends the scan, leaving whatever the titles before it set.
    if (title.empty()) return;
    // START_HIDE is skipped rather than matched against the front title.
    if (trim_blanks(title) == "START_HIDE") continue;
    if (front_title.find(title) != std::string::npos) {
      // A snapped button is placed before it shows, so it never appears at
      // its own position first.
      if (record_.snap && view_) {
        // The stored position is taken relative to the front window's left and top.
        view_->move_to(twips_of(record_.pos_x) + front.left, twips_of(record_.pos_y) + front.top);
      }
      set_shown(true);
      return;
    }
    set_shown(false);
  }
}

void ButtonWindow::set_shown(bool shown) {
  // The window system may have lost a window this button believes shown: asked again, it is
  // shown again.
  if (!view_ || (shown == shown_ && view_->on_screen() == shown)) return;
  shown_ = shown;
  view_->set_visible(shown);
}

void ButtonWindow::set_face_text(const std::string& text) {
  face_text_ = text;
  if (view_) view_->set_face_text(text);
}

void ButtonWindow::set_colour(int32_t colour) {
  record_.back_colour = colour;
  if (view_) view_->set_face_colour(colour);
}

void ButtonWindow::set_font(const ButtonFont& font) {
  record_.font = font;
  if (view_) view_->set_face_font(font);
}

void ButtonWindow::set_edit_switch(bool on) {
  if (edit_switch_ == on) return;
  edit_switch_ = on;
  // Resetting mark_ makes the next edit-mode refresh apply the changed layout.
  mark_ = kResize;
}

void ButtonWindow::set_number(int number) {
  record_.number = number;
  if (view_) view_->set_number(number);
  // The panel list entry at the new number takes this button's text.
  panel_.set_item_text(number, record_.text);
}

bool ButtonWindow::load_picture_file(const std::string& name) {
  // False when there is no view, no name, no file service or no such file in the configuration
  // directory.
  if (!view_ || name.empty()) return false;
  const std::string path = panel_.configuration_file(name);
  if (!panel_.services().files || !panel_.services().files->exists(path)) return false;
  return view_->load_picture(path);
}

void ButtonWindow::save_picture() {
  const ButtonServices& services = panel_.services();
  if (!view_ || !services.loop) return;
  const CalendarDate date = services.loop->today();
  const int seconds = static_cast<int>(services.loop->time_of_day());
  // The name is PICB_ with day, month, two-digit year, hours, minutes and seconds, then the button
  // number and .BMP; 47229 seconds into the day give 13, 07 and 09.
  const std::string name = "PICB_" + two_digits(date.day) + two_digits(date.month) +
                           two_digits(date.year) + two_digits(seconds / 3600) +
                           two_digits(seconds / 60 % 60) + two_digits(seconds % 60) +
                           std::to_string(record_.number) + ".BMP";
  // If the new picture cannot be saved, the record and the old file stay as they are.
  if (!view_->save_picture(panel_.configuration_file(name))) return;
  // A second save within the same second names the same file: it is the new
  // picture, not an old one to delete.
  if (!record_.picture.empty() && record_.picture != name && services.files) {
    services.files->remove(panel_.configuration_file(record_.picture));
  }
  record_.picture = name;
}

void ButtonWindow::show_at_offset(int dx, int dy) {
  // Only the window moves; the record keeps its position.
  if (view_) view_->move_to(twips_of(record_.pos_x) + dx, twips_of(record_.pos_y) + dy);
}

void ButtonWindow::store_offset(int dx, int dy) {
  // The offset is added to the whole-twip stored position, which is rewritten as plain digits.
  record_.pos_x = std::to_string(twips_of(record_.pos_x) + dx);
  record_.pos_y = std::to_string(twips_of(record_.pos_y) + dy);
  if (view_) view_->show_record(record_);
  move_window_to_record();
}

void ButtonWindow::close() {
  // Closing twice does nothing; the window is only hidden, not destroyed.
  if (closed_) return;
  closed_ = true;
  set_shown(false);
}

void ButtonWindow::face_pressed() {
  // A press counts only outside edit mode, while nothing is being sent, and once until its
  // release.
  if (panel_.configuration_open() || sending_ || held_) return;
  if (kind_of(record_.string_to_send) != ButtonKind::PressRelease) return;
  held_ = true;
  // Without a press text nothing is sent, yet the press still counts as held.
  if (auto text = text_between(record_.string_to_send, kPressMarker)) send(*text);
}

void ButtonWindow::face_released() {
  if (!held_) return;  // one release for each press
  held_ = false;
  if (sending_) {
    // The release text waits until hand_on has finished the press text.
    release_waiting_ = true;
    return;
  }
  send_release();
}

void ButtonWindow::send_release() {
  if (auto text = text_between(record_.string_to_send, kReleaseMarker)) send(*text);
}

void ButtonWindow::face_clicked() {
  if (panel_.configuration_open()) {
    edit_switch_clicked();
    return;
  }
  if (sending_) return;
  switch (kind_of(record_.string_to_send)) {
    case ButtonKind::PressRelease:
      return;
    case ButtonKind::TwoEvent: {
      // Clicks alternate the two event texts: from 1 the event-1 text goes and 2 comes next, from
      // 2 the reverse; the counter advances even when the chosen text is missing.
      const auto text =
          text_between(record_.string_to_send, event_number_ == 1 ? kEvent1Marker : kEvent2Marker);
      event_number_ = event_number_ == 2 ? 1 : 2;
      if (text) send(*text);
      return;
    }
    case ButtonKind::Plain:
      send(record_.string_to_send);
      return;
  }
}

void ButtonWindow::send(const std::string& text) {
  const ButtonServices& services = panel_.services();
  sending_ = true;
  // Until hand_on, the face stays disabled, the tracker paused and the panel told that a send is
  // under way.
  panel_.window_sending(true);
  if (services.pause_tracker) services.pause_tracker();
  if (view_) view_->set_face_enabled(false);
  // A text containing an input box, or any text when there is no event loop, is handed on at once,
  // without bringing back the front window.
  if (text.find("{INPUT_BOX[") == std::string::npos) {
    if (services.bring_back) services.bring_back(panel_.front_window());
    if (services.loop) {
      sending_task_ = send_after_pause(text);
      sending_task_.start();
      return;
    }
  }
  hand_on(text);
}

Task ButtonWindow::send_after_pause(std::string text) {
  EventLoop& loop = *panel_.services().loop;
  co_await loop.sleep(kSendPause);
  // Handed on as an event of its own: the send may close this window.
  loop.post([this, text = std::move(text), alive = std::weak_ptr(alive_)] {
    // The weak pointer lets the posted event skip hand_on once alive_ is gone.
    if (!alive.expired()) hand_on(text);
  });
}

void ButtonWindow::hand_on(const std::string& text) {
  const ButtonServices& services = panel_.services();
  // The states set by send are undone only after the text has gone out.
  if (services.send) services.send(text);
  if (view_) view_->set_face_enabled(true);
  sending_ = false;
  if (services.resume_tracker) services.resume_tracker();
  panel_.window_sending(false);
  // The mouse went up while the press text was sent: its release follows now.
  if (release_waiting_) {
    release_waiting_ = false;
    send_release();
  }
}

void ButtonWindow::face_right_pressed(int x, int y) {
  if (panel_.configuration_open()) return;
  // Dragging with the right button moves buttons only outside edit mode and when moving is
  // switched on.
  if (panel_.services().movable && panel_.services().movable()) panel_.drag_started(x, y);
}

void ButtonWindow::face_right_moved(int x, int y) {
  if (panel_.dragging()) panel_.drag_moved(x, y);
}

void ButtonWindow::face_right_released(int x, int y) {
  if (panel_.dragging()) panel_.drag_ended(x, y);
}

void ButtonWindow::text_edited(std::string text) {
  // Commas are removed before the text is stored, shown on the face and listed.
  std::erase(text, ',');
  record_.text = text;
  set_face_text(text);
  panel_.set_item_text(record_.number, text);
}

void ButtonWindow::string_to_send_edited(const std::string& text) { record_.string_to_send = text; }

void ButtonWindow::position_edited(Axis axis, const std::string& text) {
  (axis == Axis::X ? record_.pos_x : record_.pos_y) = text;
  // A typed position moves the window at once.
  move_window_to_record();
  mark_ = kPosition;
  edited();
}

void ButtonWindow::size_edited(Axis axis, const std::string& text) {
  (axis == Axis::X ? record_.size_x : record_.size_y) = text;
  // A size change resizes the face but does not move the window.
  if (view_) view_->set_face_size(twips_of(record_.size_x), twips_of(record_.size_y));
  mark_ = kResize;
  edited();
}

void ButtonWindow::titles_edited(const std::string& text) { record_.window_titles = text; }

void ButtonWindow::snap_clicked(bool on) { record_.snap = on; }

void ButtonWindow::edit_switch_clicked() {
  edit_switch_ = !edit_switch_;
  mark_ = kResize;
  edited();
}

void ButtonWindow::move_clicked(Move move) {
  switch (move) {
    case Move::Left:
      return step(Axis::X, -1);
    case Move::Right:
      return step(Axis::X, 1);
    case Move::Up:
      return step(Axis::Y, -1);
    case Move::Down:
      return step(Axis::Y, 1);
  }
}

// The new coordinate lands on the 100-twip grid: the old one's last two
// digits are taken off.
void ButtonWindow::step(Axis axis, int sign) {
  const std::string& old = axis == Axis::X ? record_.pos_x : record_.pos_y;
  const std::string last_two = old.size() > 2 ? old.substr(old.size() - 2) : old;
  // With a speed of 100, "1234" goes to 1300 forward and 1100 back; "50" going back gives -100,
  // which becomes 0.
  long long value = static_cast<long long>(std::trunc(read_number(old))) + sign * panel_.speed() -
                    read_whole_number(last_two);
  // Only backward steps are held at 0; a forward step is not limited.
  if (sign < 0 && value < 1) value = 0;
  position_edited(axis, std::to_string(value));
  if (view_) view_->show_record(record_);
}

void ButtonWindow::window_moved(int left, int top) {
  // Only moves made while edit mode follows the window are written into the record.
  if (!following_ || !panel_.configuration_open()) return;
  // A move to the stored position, such as one made by move_window_to_record, changes nothing.
  if (left == twips_of(record_.pos_x) && top == twips_of(record_.pos_y)) return;
  record_.pos_x = std::to_string(left);
  record_.pos_y = std::to_string(top);
  if (view_) view_->show_record(record_);
}

void ButtonWindow::colour_clicked() {
  if (!view_) return;
  // A cancelled dialog keeps the current colour.
  if (const auto colour = view_->choose_colour(record_.back_colour)) set_colour(*colour);
}

void ButtonWindow::font_clicked() {
  if (!view_) return;
  if (const auto font = view_->choose_font(record_.font)) set_font(*font);
}

void ButtonWindow::picture_load_clicked() {
  if (!view_) return;
  const auto file = view_->choose_picture_file();
  // A loaded picture is saved again under a new name in the configuration directory, which
  // replaces the old picture file.
  if (file && view_->load_picture(*file)) save_picture();
}

void ButtonWindow::picture_paste_clicked() {
  if (view_ && view_->paste_picture()) save_picture();
}

void ButtonWindow::picture_clear_clicked() {
  if (view_) view_->clear_picture();
  record_.picture.clear();
}

void ButtonWindow::duplicate_clicked() { panel_.duplicate(*this); }

void ButtonWindow::delete_clicked() { panel_.delete_button(record_.number); }

void ButtonWindow::control_buttons_clicked() { panel_.show_panel(); }

void ButtonWindow::run_clicked() {
  if (panel_.services().run) panel_.services().run();
}

void ButtonWindow::title_help_clicked() {
  if (view_) view_->show_message(kWindowTitleHelp, kWindowTitleHelpTitle);
}

void ButtonWindow::edited() {
  // While the panel broadcasts, the edit is only stored; the changed mark_ applies it on a later
  // refresh.
  if (!panel_.broadcasting()) refresh();
}

void ButtonWindow::move_window_to_record() {
  // Positions are whole twips; a text that reads as no number places the window at 0.
  if (view_) view_->move_to(twips_of(record_.pos_x), twips_of(record_.pos_y));
}

}  // namespace tavrin
