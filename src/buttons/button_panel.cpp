/*
 * Runs the buttons control panel: a list of items, each numbered by its index, beside a vector of
 * ButtonWindow objects kept in the same order. Group actions go through broadcast, which stores a
 * command text, bumps command_number_ and refreshes every window; the windows read the command
 * back through the panel's accessors. sweep_closed moves closed windows from windows_ to retired_,
 * and schedule_cleanup frees them only after the current event, and only once no send counted by
 * window_sending is still running. Dialog handlers hide the panel while they ask and show it again
 * afterwards.
 */
#include "buttons/button_panel.h"

#include <algorithm>

#include "core/config_file_read.h"
#include "core/text_util.h"

namespace tavrin {

namespace {

// Separates the arguments of the FONT and VISIBLE_IF_WIN broadcasts.
constexpr char kArgumentMark = '\xFE';  // character 254
constexpr const char* kNewButton = "NEW BUTTON";

// Gives, for example, "3,Hi". Empty text gives "3, ", so the text after the comma is never empty,
// and delete_clicked reads the number back from before the comma.
std::string item_text(int number, const std::string& text) {
  return std::to_string(number) + "," + (text.empty() ? std::string(" ") : text);
}

// A chosen file name without an extension gets the button files' ".BUT".
std::string with_extension(const std::string& path) {
  const size_t name = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  // The dot must come after the last separator and not directly after it, so "dir/.x" becomes
  // "dir/.x.BUT" and "a.b/c" becomes "a.b/c.BUT".
  const bool has_extension =
      dot != std::string::npos && (name == std::string::npos || dot > name + 1);
  return has_extension ? path : path + ".BUT";
}

std::string true_false(bool on) { return on ? "True" : "False"; }

std::string decimal(double value) {
  // std::to_string prints six decimals: "12.500000" is trimmed to "12.5", and "12.000000" goes
  // through "12." to "12".
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// The lines of a button file; an empty line holds no button.
std::vector<std::string> file_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    // Strips the carriage return of a CRLF line. A last line without a newline is still kept.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace

ButtonPanel::ButtonPanel(ButtonServices services, ButtonPanelView& view,
                         ButtonViewFactory make_view)
    : services_(std::move(services)),
      view_(view),
      make_view_(std::move(make_view)),
      saver_(services_) {}

ButtonPanel::~ButtonPanel() = default;

bool ButtonPanel::configuration_open() const {
  // A missing callback counts as a closed configuration.
  return services_.configuration_open && services_.configuration_open();
}

const FrontWindowRecord& ButtonPanel::front_window() const {
  const FrontWindowRecord* front = services_.front_window ? services_.front_window() : nullptr;
  // With no callback, or a null record, the panel's default no_front_ stands in, so callers always
  // get a reference.
  return front ? *front : no_front_;
}

std::string ButtonPanel::configuration_file(const std::string& name) const {
  const std::string directory =
      services_.configuration_directory ? services_.configuration_directory() : std::string();
  return directory.empty() ? name : directory + "/" + name;
}

void ButtonPanel::show_message(const std::string& text, const std::string& title,
                               MessageIcon icon) {
  if (services_.messages) services_.messages->show(text, title, icon);
}

bool ButtonPanel::item_ticked(int number) const {
  return number >= 0 && number < static_cast<int>(items_.size()) && items_[number].ticked;
}

void ButtonPanel::set_item_text(int number, const std::string& text) {
  if (number < 0 || number >= static_cast<int>(items_.size())) return;
  items_[number].text = item_text(number, text);
  view_.item_changed(number, items_[number].text, items_[number].ticked);
}

ButtonWindow* ButtonPanel::window(int number) {
  if (number < 0 || number >= static_cast<int>(windows_.size())) return nullptr;
  return windows_[number].get();
}

void ButtonPanel::append_item(int number) {
  items_.push_back({std::to_string(number) + ",CAPTION", true});
  view_.item_added(items_.back().text, true);
}

ButtonWindow& ButtonPanel::create_window(const ButtonRecord& record) {
  windows_.push_back(std::make_unique<ButtonWindow>(*this, record));
  ButtonWindow& window = *windows_.back();
  // The new window starts at the current command number, and it is already stored in windows_ when
  // its view is made.
  window.set_seen_command(command_number_);
  window.attach(make_view_(window));
  return window;
}

void ButtonPanel::load_button_file(const std::string& file_name) {
  if (!services_.files) return;
  const std::optional<std::string> bytes =
      read_config_file(*services_.files, file_name, [this](const std::string& why) {
        if (services_.trace) services_.trace(why);
      });
  if (!bytes) return;
  // loading_ is true only for the loop, so the closing refresh_buttons runs with loading() false.
  loading_ = true;
  const bool was_visible = view_.panel_visible();
  for (const std::string& line : file_lines(*bytes)) {
    if (items_.size() >= kMaxButtons) {
      view_.show_error(kMaximum);
      break;
    }
    const int number = static_cast<int>(items_.size());
    append_item(number);
    ButtonRecord record = read_button_line(line, ButtonRecord{});
    // The number always comes from the list position, whatever the line holds, keeping windows_
    // index equal to number.
    record.number = number;
    ButtonWindow& window = create_window(record);
    set_item_text(number, record.text);
    window.load_picture_file(record.picture);
    window.set_layout_mark("LOAD BUTTON");
    window.refresh();
    window.set_shown(true);
  }
  restore_panel(was_visible);
  loading_ = false;
  refresh_buttons();
}

void ButtonPanel::restore_panel(bool was_visible) {
  if (was_visible) {
    view_.make_topmost();
  } else {
    view_.hide_panel();
  }
}

void ButtonPanel::refresh_buttons() {
  // A window that closes or renumbers during the walk is still walked over
  // safely: the walk goes through a copy.
  std::vector<ButtonWindow*> walk;
  walk.reserve(windows_.size());
  for (const auto& window : windows_) walk.push_back(window.get());
  // Windows are refreshed from the last one to the first, and closed ones are swept only after the
  // walk, so every pointer in the copy is still owned.
  for (auto it = walk.rbegin(); it != walk.rend(); ++it) (*it)->refresh();
  sweep_closed();
}

void ButtonPanel::sweep_closed() {
  // The stable partition keeps open windows in their order; the sort then restores number order in
  // case numbers changed during the refresh.
  auto closed = std::stable_partition(windows_.begin(), windows_.end(),
                                      [](const auto& window) { return !window->closed(); });
  if (closed == windows_.end()) return;
  for (auto it = closed; it != windows_.end(); ++it) retired_.push_back(std::move(*it));
  windows_.erase(closed, windows_.end());
  std::stable_sort(windows_.begin(), windows_.end(),
                   [](const auto& a, const auto& b) { return a->number() < b->number(); });
  schedule_cleanup();
}

// Closed windows go after the event that closed them: that event may be a
// click on the closed window itself, or a send that is still running.
void ButtonPanel::schedule_cleanup() {
  if (retired_.empty()) return;
  // Without an event loop, closed windows are freed at once unless a send is running;
  // window_sending frees them when the count falls to 0.
  if (!services_.loop) {
    if (sending_ == 0) retired_.clear();
    return;
  }
  // The weak pointer lets a posted task do nothing after the panel is gone. A task that finds a
  // send running leaves the windows alone, and the last window_sending(false) posts a new one.
  services_.loop->post([this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.expired() || sending_ > 0) return;
    retired_.clear();
  });
}

void ButtonPanel::window_sending(bool sending) {
  // Sends may overlap, so each window_sending(true) needs one matching false before the count is 0
  // again.
  sending_ += sending ? 1 : -1;
  if (sending_ == 0) schedule_cleanup();
}

void ButtonPanel::broadcast(const std::string& command) {
  command_text_ = command;
  // A new number marks each broadcast, even one repeating the last text, and broadcasting_ is true
  // only while the windows refresh.
  ++command_number_;
  broadcasting_ = true;
  refresh_buttons();
  broadcasting_ = false;
}

void ButtonPanel::save_all(const std::string& path) {
  // The saver is told how many lines to expect before SAVE_ALL makes each window pass its line to
  // collect_line.
  saver_.begin(path, items_.size());
  broadcast("SAVE_ALL," + path);
}

void ButtonPanel::save_default() {
  const std::string path = configuration_file(kDefaultFile);
  if (items_.empty()) {
    if (services_.files) services_.files->remove(path);
    return;
  }
  save_all(path);
}

void ButtonPanel::close_all() {
  for (const auto& window : windows_) window->close();
  sweep_closed();
  // Removing from the back means the index given to the view is always the last one.
  while (!items_.empty()) {
    items_.pop_back();
    view_.item_removed(static_cast<int>(items_.size()));
  }
}

void ButtonPanel::start_hide() {
  for (const auto& window : windows_) {
    if (window->record().window_titles == "START_HIDE") window->set_shown(false);
  }
}

void ButtonPanel::remove_all() {
  if (items_.empty()) return;
  // Ticking every item first makes delete_clicked remove them all, and save_default then finds the
  // list empty and removes the default file.
  view_all_clicked(true);
  delete_clicked();
  save_default();
  view_.hide_panel();
}

void ButtonPanel::show_panel() {
  view_.show_panel();
  view_.make_topmost();
}

void ButtonPanel::add_clicked() {
  const bool was_visible = view_.panel_visible();
  if (items_.size() >= kMaxButtons) {
    view_.show_error(kMaximum);
    return;
  }
  const int number = static_cast<int>(items_.size());
  append_item(number);
  ButtonRecord record;
  record.number = number;
  // A new button starts at 1500, 1500 and is numbered after the last item, so with three buttons
  // it is "Button Text 3".
  record.pos_x = "1500";
  record.pos_y = "1500";
  record.text = "Button Text " + std::to_string(number);
  ButtonWindow& window = create_window(record);
  set_item_text(number, record.text);
  window.set_shown(true);
  window.set_edit_switch(true);
  window.set_layout_mark(kNewButton);
  window.refresh();
  restore_panel(was_visible);
}

void ButtonPanel::duplicate(const ButtonWindow& copied) {
  if (items_.size() >= kMaxButtons) {
    view_.show_error(kMaximum);
    return;
  }
  const int number = static_cast<int>(items_.size());
  append_item(number);
  ButtonRecord record = copied.record();
  record.number = number;
  // The copy is shifted 250 twips to the right, so "1500" becomes "1750". Its picture is cleared
  // from the record, so the copy never refers to the source's file.
  record.pos_x = std::to_string(twips_of(record.pos_x) + 250);
  record.picture.clear();
  const std::string copied_picture = copied.record().picture;
  ButtonWindow& copy = create_window(record);
  set_item_text(number, record.text);
  // The copy's picture is saved under a name of its own.
  if (!copied_picture.empty() && copy.load_picture_file(copied_picture)) copy.save_picture();
  copy.set_edit_switch(true);
  copy.set_shown(true);
  copy.set_layout_mark("DUBLICATE BUTTON");
  copy.refresh();
  // The button copied closes its edit panel: the copy's is the one to work in.
  if (ButtonWindow* source = window(copied.number())) {
    source->set_edit_switch(false);
    source->refresh();
  }
}

void ButtonPanel::delete_button(int number) {
  if (number < 0 || number >= static_cast<int>(items_.size())) return;
  items_.erase(items_.begin() + number);
  view_.item_removed(number);
  // Deleting button 3 broadcasts "DEL,3-".
  broadcast("DEL," + std::to_string(number) + "-");
}

void ButtonPanel::delete_clicked() {
  std::string numbers;
  // i does not move after an erase, because the next item slides into place i. With "0,A" and
  // "2,C" ticked, the broadcast is "DEL,0-2-".
  for (size_t i = 0; i < items_.size();) {
    if (!items_[i].ticked) {
      ++i;
      continue;
    }
    numbers += items_[i].text.substr(0, items_[i].text.find(',')) + "-";
    items_.erase(items_.begin() + static_cast<long>(i));
    view_.item_removed(static_cast<int>(i));
  }
  if (!numbers.empty()) broadcast("DEL," + numbers);
}

void ButtonPanel::item_clicked(int index, bool ticked) {
  // An index out of range changes no item, but the buttons still refresh.
  if (index >= 0 && index < static_cast<int>(items_.size())) items_[index].ticked = ticked;
  refresh_buttons();
}

void ButtonPanel::view_all_clicked(bool tick) {
  // Only items whose tick actually changes are sent to the view.
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].ticked == tick) continue;
    items_[i].ticked = tick;
    view_.item_changed(static_cast<int>(i), items_[i].text, tick);
  }
  view_.make_topmost();
  refresh_buttons();
}

void ButtonPanel::view_config_clicked(bool on) {
  broadcast(on ? "VIEWCFG,TRUE" : "VIEWCFG,FALSE");
  refresh_buttons();
}

void ButtonPanel::view_numbers_clicked(bool on) {
  broadcast(on ? "VIEW_NO,TRUE" : "VIEW_NO,FALSE");
}

void ButtonPanel::position_clicked(ButtonWindow::Move move) {
  switch (move) {
    case ButtonWindow::Move::Right:
      return broadcast("PX,+");
    case ButtonWindow::Move::Left:
      return broadcast("PX,-");
    case ButtonWindow::Move::Down:
      return broadcast("PY,+");
    case ButtonWindow::Move::Up:
      return broadcast("PY,-");
  }
}

void ButtonPanel::speed_scrolled(int value) {
  // The scroll value is clamped and then inverted: 100 gives a speed of 900, and 900 gives 100.
  speed_ = 1000 - std::clamp(value, 100, 900);
  view_.speed_changed(speed_);
}

void ButtonPanel::speed_help_clicked() {
  view_.hide_panel();
  show_message(
      "With this scroll bar you can change de moving speed from 100 to 900.  At the moment the "
      "speed = " +
          std::to_string(speed_),
      "Buttons Positions", MessageIcon::None);
  view_.show_panel();
}

void ButtonPanel::window_title_clicked() {
  view_.hide_panel();
  const std::optional<std::string> answer =
      view_.ask_text("Visible only if this window is present");
  // Cancel keeps the rules as they are; an empty answer clears them.
  if (!answer) {
    view_.show_panel();
    return;
  }
  const std::string& titles = *answer;
  const bool snap = view_.ask_yes_no("Snap to window ?", "Snap to window");
  // The answer follows the argument mark, so an empty answer sends "VISIBLE_IF_WIN," and the mark
  // with nothing after it.
  broadcast(std::string(snap ? "VISIBLE_IF_WIN_SNAP," : "VISIBLE_IF_WIN,") + kArgumentMark +
            titles);
  view_.show_panel();
}

void ButtonPanel::title_help_clicked() {
  show_message(kWindowTitleHelp, kWindowTitleHelpTitle, MessageIcon::None);
}

void ButtonPanel::colour_clicked() {
  view_.hide_panel();
  // A cancelled dialog changes no button.
  if (const auto colour = view_.choose_colour()) broadcast("COLOR," + std::to_string(*colour));
  view_.show_panel();
}

void ButtonPanel::font_clicked() {
  view_.hide_panel();
  if (const auto font = view_.choose_font(template_font_)) {
    // The chosen font becomes the dialog's starting point next time. The command lists name, bold,
    // italic, size, strikethrough and underline, each followed by the mark.
    template_font_ = *font;
    const std::string mark(1, kArgumentMark);
    broadcast("FONT," + font->name + mark + true_false(font->bold) + mark +
              true_false(font->italic) + mark + decimal(font->size) + mark +
              true_false(font->strikethrough) + mark + true_false(font->underline) + mark);
  }
  view_.show_panel();
  refresh_buttons();
}

void ButtonPanel::export_clicked() {
  view_.hide_panel();
  const std::string directory =
      services_.configuration_directory ? services_.configuration_directory() : std::string();
  // Only an exported name gets ".BUT" added; an imported path is loaded as chosen.
  if (const auto path = view_.choose_export_file(directory)) save_all(with_extension(*path));
  view_.show_panel();
}

void ButtonPanel::import_clicked() {
  view_.hide_panel();
  const std::string directory =
      services_.configuration_directory ? services_.configuration_directory() : std::string();
  if (const auto path = view_.choose_import_file(directory)) load_button_file(*path);
  view_.show_panel();
}

void ButtonPanel::run_clicked() {
  if (services_.run) services_.run();
}

void ButtonPanel::drag_started(int x, int y) {
  dragging_ = true;
  drag_x_ = x;
  drag_y_ = y;
}

void ButtonPanel::drag_moved(int x, int y) {
  // Offsets are measured from the drag start: windows are shown at the offset while the drag
  // moves, and the offset is stored when it ends.
  for (const auto& window : windows_) window->show_at_offset(x - drag_x_, y - drag_y_);
}

void ButtonPanel::drag_ended(int x, int y) {
  dragging_ = false;
  for (const auto& window : windows_) window->store_offset(x - drag_x_, y - drag_y_);
}

}  // namespace tavrin
