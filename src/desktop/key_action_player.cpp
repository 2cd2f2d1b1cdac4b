#include "desktop/key_action_player.h"

#include <algorithm>

#include "core/notation.h"

namespace tavrin {

using Kind = KeyAction::Kind;

KeyActionPlayer::KeyActionPlayer(Desktop& desktop, EventLoop& loop, const WaitGuard& guard,
                                 const std::string& char_delay)
    : desktop_(desktop), loop_(loop), guard_(guard), char_delay_(char_delay) {}

// Each action is its keys before a wait, the wait, and its keys after it.
// Without a character delay nothing waits, and a line of any length runs
// straight through without a coroutine frame for each action.
Task KeyActionPlayer::play(const KeyActions& actions) {
  for (const KeyAction& action : actions) {
    const double seconds = start(action);
    if (seconds > 0) co_await wait(seconds);
    finish(action);
    if (action.kind != Kind::Hold && action.kind != Kind::Pause) release(held_);
  }
  release(held_);
  release(key_down_);
}

// A key is never down longer than the line's waits last in all: at most one
// character delay an action, and the pauses.
LinePlan KeyActionPlayer::plan(const KeyActions& actions, const std::string& char_delay) {
  LinePlan plan;
  const double delay = std::max(read_number(char_delay), 0.0);
  for (const KeyAction& action : actions) {
    if (action.kind == Kind::Pause) {
      plan.longest_hold += action.seconds;
      continue;
    }
    if (action.kind != Kind::Hold) plan.longest_hold += delay;
    if (action.key.named != NamedKey::NoKey) plan.keys.push_back(action.key.named);
    if (action.key.character != 0) plan.characters += action.key.character;
  }
  return plan;
}

double KeyActionPlayer::start(const KeyAction& action) {
  switch (action.kind) {
    case Kind::Press:
    case Kind::KeyDown:
      down(action.key);
      return char_delay();
    case Kind::KeyUp:
      up(action.key);
      return char_delay();
    case Kind::Hold:
      down(action.key);
      held_.push_back(action.key);
      return 0;
    case Kind::Pause:
      return action.seconds;
  }
  return 0;
}

void KeyActionPlayer::finish(const KeyAction& action) {
  switch (action.kind) {
    case Kind::Press:
      up(action.key);
      break;
    case Kind::KeyDown:
      key_down_.push_back(action.key);
      break;
    case Kind::KeyUp:
      std::erase(key_down_, action.key);
      break;
    case Kind::Hold:
    case Kind::Pause:
      break;
  }
}

void KeyActionPlayer::down(const Key& key) { desktop_.send_key({key, KeyDirection::Down}); }

void KeyActionPlayer::up(const Key& key) { desktop_.send_key({key, KeyDirection::Up}); }

double KeyActionPlayer::char_delay() const { return read_number(char_delay_); }

Sleep KeyActionPlayer::wait(double seconds) {
  if (seconds > 0) desktop_.flush();
  return loop_.sleep(seconds, guard_);
}

// In the order the keys went down, without waits.
void KeyActionPlayer::release(std::vector<Key>& keys) {
  for (const Key& key : keys) up(key);
  keys.clear();
}

}  // namespace tavrin
