/*
 * Lets the user attach action texts to the CTS and DSR input lines of the serial port and runs
 * each text when its line changes. configure() asks for the four texts and stores them. apply()
 * then stops the watch when all four are empty, or records the lines' present states and starts a
 * 100 ms poll. On each tick, watch() hands a push or release text to the line processor only when
 * a state differs from the last one seen.
 */
#include "channels/serial/cts_dsr_actions.h"

#include <utility>

#include "core/source_tag.h"
#include "core/text_util.h"
#include "platform/input_box.h"

namespace tavrin {

namespace {

constexpr int kWatchMs = 100;

// One input box: the setting it fills, plus the texts for its prompt and title.
struct ActionBox {
  std::string SerialSection::*setting;
  const char* pins;
  const char* kind;
  const char* title;
};

const ActionBox kBoxes[] = {
    {&SerialSection::cts_on_action, "CTS pins 7 and 8 of your DB9 serial port", "push",
     "CTS enter the action to associate (action push):"},
    {&SerialSection::cts_off_action, "CTS pins 7 and 8 of your DB9 serial port", "release",
     "CTS enter the action to associate (action release):"},
    {&SerialSection::dsr_on_action, "DSR pins 4 and 6 of your DB9 serial port", "push",
     "DSR enter the action to associate (action push):"},
    {&SerialSection::dsr_off_action, "DSR pins 4 and 6 of your DB9 serial port", "release",
     "DSR enter the action to associate (action release):"},
};

}  // namespace

CtsDsrActions::CtsDsrActions(LineCore& core, SettingsModel& settings, LineProcessor& processor,
                             SerialPort& port)
    : core_(core),
      settings_(settings),
      processor_(processor),
      port_(port),
      watch_timer_(core.loop.create_timer([this] { watch_tick(); })) {}

void CtsDsrActions::configure() {
  for (const ActionBox& box : kBoxes) {
    const std::string current = settings_.get(box.setting);
    const std::string prompt =
        std::string(box.pins) + "\nEnter the action to associate (action " + box.kind + "): ";
    // Without an input box the current text is kept, so only trimming can change the stored value.
    const std::string answer =
        core_.desktop.input_box != nullptr
            ? core_.desktop.input_box->ask(prompt, box.title, current, std::nullopt)
            : current;
    settings_.set(box.setting, trim_blanks(answer));
  }
}

void CtsDsrActions::apply() {
  bool any = false;
  for (const ActionBox& box : kBoxes) any = any || !settings_.get(box.setting).empty();
  // The watch runs only while at least one of the four texts is non-empty.
  if (!any) {
    watch_timer_->stop();
    return;
  }
  for (Line* line : {&cts_, &dsr_}) {
    // Seeding last_seen with the present state stops a line that is already on from firing its
    // push action on the first tick. An unreadable line keeps its previous value.
    if (const std::optional<bool> state = (port_.*(line->read))()) line->last_seen = *state;
  }
  watch_timer_->start(kWatchMs);
  // The input lines are fed from DTR and RTS (pins 4 and 7), so both stay up.
  for (bool SerialSection::*output : {&SerialSection::rts, &SerialSection::dtr}) {
    if (!settings_.get(output)) settings_.set(output, true);
  }
}

void CtsDsrActions::watch_tick() {
  watch(cts_);
  watch(dsr_);
}

void CtsDsrActions::watch(Line& line) {
  const std::optional<bool> state = (port_.*(line.read))();
  // An unreadable state is skipped without touching last_seen, so a change is still reported once
  // the line can be read again.
  if (!state || *state == line.last_seen) return;
  line.last_seen = *state;
  // A change to on runs the push text and a change to off runs the release text. An empty text
  // runs nothing, but the new state is still recorded.
  std::string action = settings_.get(*state ? line.push : line.release);
  if (!action.empty()) processor_.receive(std::move(action), Source::All);
}

}  // namespace tavrin
