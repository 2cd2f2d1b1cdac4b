/*
 * Runs the finder window on two timers that stop once it is hidden. front_tick follows the front
 * window and, on a new title, lists the controls of the top-level window with that title; refill
 * appends controls that appear later. listed_ keeps the mode's controls by number, one entry each.
 * The action button clicks the selected button or writes each field's number into it, and a double
 * click turns an entry into a command for the clipboard.
 */
#include "presenters/field_finder.h"

#include <algorithm>

#include "core/text_util.h"

namespace tavrin {

namespace {

constexpr int kHighestNumber = 65534;

// Example: "  Sales Order - x " trims and gives "Sales"; with no space, find gives npos and substr
// keeps the whole trimmed text.
std::string first_word(const std::string& text) {
  const std::string trimmed = trim_blanks(text);
  return trimmed.substr(0, trimmed.find(' '));
}

}  // namespace

FinderTexts FieldFinder::texts(bool button_mode) {
  if (button_mode) {
    return {"Tavrin BUTTON FINDER",
            {"Step 1: Start your software.", "Step 2: In your software, go where is the Button.",
             "Step 3: In the list box, select the desired button and click this button:",
             "Step 4: In the list box, double click on the desired Button.",
             "Step 5: Add the command (Ctrl-V to paste from Clipboard)"},
            "Buttons found:",
            "TEST SELECTED BUTTON"};
  }
  return {"Tavrin FIELD FINDER",
          {"Step 1: Start your software.", "Step 2: In your software, go to the field.",
           "Step 3: To find the field's number Click this button:",
           "Step 4: In the list box, double click on the desired Field.",
           "Step 5: Add the command (Ctrl-V to paste from Clipboard)"},
          "Fields found:",
          "FIELDS INDENTIFICATION"};
}

FieldFinder::FieldFinder(EventLoop& loop, FieldFinderView& view, FrontWindowWatch* front,
                         FrontWindowTracker* tracker, ApplicationControls& controls,
                         Clipboard* clipboard, MessageBox& messages)
    : view_(view),
      front_(front),
      tracker_(tracker),
      controls_(controls),
      clipboard_(clipboard),
      messages_(messages),
      Timer1(loop.create_timer([this] { front_tick(); })),
      Timer2(loop.create_timer([this] { refill(); })) {}

void FieldFinder::open(bool button_mode) {
  // Reopening closes the window first, so the texts and lists start over.
  if (view_.shown()) view_.close_window();
  button_mode_ = button_mode;
  window_title_.clear();
  last_title_.clear();
  listing_ = false;
  busy_ = false;
  clear_lists();
  view_.show_window_title("");
  view_.show_topmost(texts(button_mode));
  // One tick at once lists the front window without waiting 250 ms.
  front_tick();
  Timer1->start(kFrontTrackingMs);
  Timer2->start(kRefillMs);
}

bool FieldFinder::stopped_if_hidden() {
  if (view_.shown()) return false;
  Timer1->stop();
  Timer2->stop();
  return true;
}

void FieldFinder::clear_lists() {
  listed_.clear();
  view_.show_list({});
}

void FieldFinder::front_tick() {
  if (stopped_if_hidden() || !front_) return;
  const FrontWindow front = front_->front_window();
  // Tavrin's own windows, the finder among them, are never listed.
  if (front.handle == 0 || front.own) return;
  // The handle is recorded on every tick, even when the title is unchanged.
  if (tracker_) tracker_->record_handle(front.handle);
  // Only a new title rebuilds the lists. last_title_ moves on even while busy_ is set, so a title
  // seen during a double click is not listed later.
  if (front.title == last_title_) return;
  last_title_ = front.title;
  if (busy_) return;
  clear_lists();
  window_title_ = front.title;
  view_.show_window_title(window_title_);
  const auto found = listed_controls();
  listing_ = found.has_value();
  if (found) add_controls(*found);
  show_lists(listing_);
}

void FieldFinder::refill() {
  if (stopped_if_hidden() || !listing_) return;
  const auto found = listed_controls();
  if (found) add_controls(*found);
  show_lists(found.has_value());
}

std::optional<std::vector<ApplicationControl>> FieldFinder::listed_controls() {
  for (const ApplicationWindow& window : controls_.top_level_windows()) {
    // The first top-level window with exactly that title wins; others with the same title are
    // never listed.
    if (window.title == window_title_) return controls_.controls(window.handle);
  }
  return std::nullopt;
}

void FieldFinder::add_controls(const std::vector<ApplicationControl>& controls) {
  for (const ApplicationControl& control : controls) {
    if (control.number < 1 || control.number > kHighestNumber) continue;
    // Only what the mode can act on; the numbers are those of every control.
    if (control.kind != (button_mode_ ? ControlKind::Button : ControlKind::Field)) continue;
    // A number already listed is skipped, so refill only appends and earlier entries keep their
    // place.
    const bool listed = std::any_of(listed_.begin(), listed_.end(),
                                    [&](const Listed& l) { return l.number == control.number; });
    if (listed) continue;
    const std::string number = std::to_string(control.number);
    // Button entries read "OK = 3" and field entries just "3"; command_for reads both forms.
    listed_.push_back({control.number, button_mode_ ? control.title + " = " + number : number});
  }
}

void FieldFinder::show_lists(bool window_found) {
  std::vector<std::string> entries;
  for (const Listed& l : listed_) entries.push_back(l.entry);
  view_.show_list(entries);
  std::string caption = texts(button_mode_).list_caption;
  // An application that shows nothing to the accessibility bus is told, not
  // left as an empty list.
  if (entries.empty() && !window_title_.empty()) {
    // Example in field mode with no matching window: "Fields found: none: this window shows no
    // controls".
    caption += window_found ? " none in this window" : " none: this window shows no controls";
  }
  view_.show_list_caption(caption);
}

void FieldFinder::action_clicked() {
  const auto found = listed_controls();
  if (!found) return;
  if (button_mode_) {
    if (listed_.empty()) return;
    const int selected = view_.selected();
    // A selection of -1 or one past the end falls back to the first entry.
    const int number =
        listed_[selected >= 0 && selected < static_cast<int>(listed_.size()) ? selected : 0].number;
    for (const ApplicationControl& control : *found) {
      // Every control with that number is clicked.
      if (control.number == number) controls_.click(control.handle);
    }
    return;
  }
  // Each field shows its own number; the refill lists them again.
  for (const ApplicationControl& control : *found) {
    const bool listed = std::any_of(listed_.begin(), listed_.end(),
                                    [&](const Listed& l) { return l.number == control.number; });
    // Only controls whose number is listed are written, so controls of other kinds are left
    // untouched.
    if (listed) controls_.set_text(control.handle, std::to_string(control.number));
  }
  clear_lists();
}

std::string FieldFinder::command_for(const std::string& entry) const {
  const std::string title = first_word(window_title_);
  if (button_mode_) {
    // The entry is "title = number": the command needs the number (a button's
    // title has no digits to read a number from).
    return "{CLICK_BUTTON[" + title + "," + trim_blanks(entry.substr(entry.rfind('=') + 1)) + "]}";
  }
  // Example: "7" gives {TX_FIELD[Sales,7,RX_DATA]}.
  return "{TX_FIELD[" + title + "," + trim_blanks(entry) + ",RX_DATA]}";
}

void FieldFinder::entry_double_clicked(int index) {
  if (index < 0 || index >= static_cast<int>(listed_.size())) return;
  // busy_ keeps front_tick from rebuilding listed_ while the command is built and the message
  // shown.
  busy_ = true;
  const std::string command = command_for(listed_[index].entry);
  // Without a clipboard the command is still shown in the message.
  if (clipboard_) clipboard_->set_text(command);
  if (button_mode_) {
    messages_.show(
        "In Tavrin section Virtual Keyboard add a button\n"
        "- Enter in field 'String to send... is push':\n" +
            command + "\n- To test Click to button: Run",
        "Command: {CLICK_BUTTON[AppTitle,ButtonNumber]}", MessageIcon::None);
  } else {
    messages_.show(
        "In Tavrin section Search and Replace click on: ADD\n"
        "- Enter in field 'Search': {ALL_RX}\n"
        "- Enter in field 'Replace by': " +
            command,
        "Command: {TX_FIELD[AppTitle,FieldNumber,TextToWrite]}", MessageIcon::None);
  }
  busy_ = false;
}

}  // namespace tavrin
