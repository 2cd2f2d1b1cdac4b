#pragma once

#include <string>
#include <vector>

#include "base/task.h"
#include "desktop/key_action.h"
#include "platform/desktop.h"
#include "platform/event_loop.h"

namespace tavrin {

// Turns key actions into key events, one at a time, with the character delay
// between them. Keys held by a hold action are released after the next key
// action; whatever is still down when the actions run out is released too, so
// no modifier stays stuck after a line.
class KeyActionPlayer {
 public:
  // `char_delay` is read as a number at every wait, as the field says it now.
  // The waits end the line when `guard`'s owner is gone by then.
  KeyActionPlayer(Desktop& desktop, EventLoop& loop, const WaitGuard& guard,
                  const std::string& char_delay);

  // Done once the last key is up; the delays and pauses are sleeps on the loop.
  Task play(const KeyActions& actions);

  // What `actions` will type, for Desktop::begin_line; `char_delay` as for play().
  static LinePlan plan(const KeyActions& actions, const std::string& char_delay);

 private:
  // The keys of an action before its wait; the wait in seconds.
  double start(const KeyAction& action);
  // The keys and the bookkeeping of an action after its wait.
  void finish(const KeyAction& action);
  void down(const Key& key);
  void up(const Key& key);
  double char_delay() const;
  // The keys so far go to the desktop before the wait.
  Sleep wait(double seconds);
  void release(std::vector<Key>& keys);

  Desktop& desktop_;
  EventLoop& loop_;
  const WaitGuard& guard_;
  const std::string& char_delay_;
  std::vector<Key> held_;      // by hold actions, released after the next key action
  std::vector<Key> key_down_;  // by key-down actions, until their key-up action
};

}  // namespace tavrin
