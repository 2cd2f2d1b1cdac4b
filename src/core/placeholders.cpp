/*
 * Registers the commands that replace their own token with a value: an input box answer, the 25
 * stored answers, the prefix and suffix settings, the clipboard text, and the date and time from
 * the event loop. Each handler captures core by reference, so core must outlive the registrations,
 * which are collected and returned.
 */
#include "core/placeholders.h"

#include <cmath>
#include <cstdio>

#include "core/date_format.h"
#include "core/line_core.h"
#include "core/notation.h"
#include "core/number_format.h"
#include "platform/clipboard.h"
#include "platform/event_loop.h"
#include "platform/input_box.h"

namespace tavrin {

namespace {

const std::string kClipboardToken = "{CLIPBOARD}";

// Slot numbers are written with two digits: slot 3 gives "{ANSWER03}", slot 12 gives "{ANSWER12}".
std::string answer_token(int slot) {
  std::string token = "{ANSWER";
  if (slot < 10) token += '0';
  token += std::to_string(slot);
  token += '}';
  return token;
}

void ask_input_box(LineCore& core, CommandCall& call) {
  const std::string prompt = call.field(1);
  const std::string title = call.field(2);
  const double x = call.number(3);
  const double y = call.number(4);
  const std::string default_answer = call.field(5);
  std::optional<ScreenPoint> position;
  // A position is passed only when x + y is above 0, each truncated toward zero; without an input
  // box the default answer is used.
  if (x + y > 0) position = ScreenPoint{whole_int(std::trunc(x)), whole_int(std::trunc(y))};
  const std::string answer =
      core.desktop.input_box ? core.desktop.input_box->ask(prompt, title, default_answer, position)
                             : default_answer;
  // The line's counter picks slot counter − 1 and moves on after each box, so successive boxes on
  // a line fill successive answers; beyond 25 the answer still goes into the line but is not
  // stored.
  int& counter = call.line().answer_counter;
  if (counter <= ProcessState::kAnswerSlots) core.state.answers[counter - 1] = answer;
  call.trace();
  call.replace(answer);
  ++counter;
}

}  // namespace

Registrations register_placeholders(LineCore& core) {
  Registrations registered;
  CommandTable& commands = core.commands;
  registered +=
      commands.add("{INPUT_BOX[", [&core](CommandCall& call) { ask_input_box(core, call); });
  for (int slot = 1; slot <= ProcessState::kAnswerSlots; ++slot) {
    registered += commands.add(answer_token(slot), [&core, slot](CommandCall& call) {
      call.replace(core.state.answers[slot - 1]);
    });
  }
  registered += commands.add("{CURPREFIX}",
                             [&core](CommandCall& call) { call.replace(core.settings.prefix); });
  registered += commands.add("{CURSUFIX}",
                             [&core](CommandCall& call) { call.replace(core.settings.suffix); });
  registered += commands.add(kClipboardToken, [&core](CommandCall& call) {
    const std::string text = core.desktop.clipboard ? core.desktop.clipboard->text() : "";
    // A clipboard holding exactly the token gives empty text, so the token never puts itself back
    // into the line.
    call.replace(text == kClipboardToken ? std::string() : text);
  });
  registered += commands.add("{CURDATE:", [&core](CommandCall& call) {
    call.replace(format_date(core.loop.today(), call.argument_text()));
  });
  registered += commands.add("{CURTIME}", [&core](CommandCall& call) {
    call.replace(clock_text(core.loop.time_of_day()));
  });
  return registered;
}

}  // namespace tavrin
