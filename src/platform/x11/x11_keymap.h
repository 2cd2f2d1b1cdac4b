#pragma once

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop.h"

namespace tavrin {

// Where a key symbol is typed: a keycode, and the level modifiers (Shift,
// AltGr) that must be down for the symbol's level of that key.
struct KeyPlace {
  KeyCode keycode = 0;
  unsigned modifiers = 0;
  bool operator==(const KeyPlace&) const = default;
};

// The X server's keymap as XKB describes it (key names, symbols over groups
// and levels, key types, modifier map), so that a symbol is found on whatever
// level carries it, with the modifiers that level needs. Reloaded when the
// server reports a change.
class X11Keymap {
 public:
  explicit X11Keymap(Display* display);
  ~X11Keymap();
  X11Keymap(const X11Keymap&) = delete;
  X11Keymap& operator=(const X11Keymap&) = delete;

  // The keymap reads every event of its display; each goes on to `listener` too.
  void set_event_listener(std::function<void(const XEvent&)> listener);
  int xkb_event_type() const { return xkb_event_type_; }
  // Reads the events that have arrived, without a word to the server; a
  // change of the keymap is loaded when it is next used.
  void read_events();
  // Reads the pending keymap notifications and reloads after a change. Sends
  // what Xlib holds back and asks the server for what has arrived.
  void refresh();
  // The same for the notifications Xlib has already read (at a round trip),
  // without a word to the server: between the key events of a batch.
  void refresh_read();
  // After this client changed the keymap: returns once the server's
  // notification of the change has arrived (every client is sent it at the
  // same moment, ahead of any later key event) and the keymap is reloaded.
  void await_own_change();

  // The key at the named key's place on the keyboard; 0 where there is none.
  KeyCode keycode_of(NamedKey key) const { return keycodes_by_key_[static_cast<size_t>(key)]; }
  // The modifiers a keycode sets when it goes down.
  unsigned modifiers_of(KeyCode keycode) const;
  // The modifiers a key's press and release may lock or unlock, when its
  // actions do nothing else (a NumLock key); none when they may do more.
  std::optional<unsigned> modifiers_locked_by(KeyCode keycode) const;
  // The modifiers that choose a level: Shift and the one AltGr sets.
  unsigned level_modifiers() const { return ShiftMask | level_three_; }
  unsigned level_three_modifier() const { return level_three_; }
  // The modifiers NumLock locks: those of the keys that carry its symbol.
  unsigned num_lock_modifiers() const { return num_lock_; }
  // The key that sets a level modifier (Shift, or AltGr for level three).
  KeyCode key_setting(unsigned modifier) const;

  // `keycode`'s place for `keysym` in `group`, where `active` are the other
  // modifiers in effect (locks, held Ctrl or Alt); the fewest level modifiers win.
  std::optional<KeyPlace> place_on(KeyCode keycode, KeySym keysym, int group,
                                   unsigned active) const;
  // The key that types `keysym` with the fewest level modifiers.
  std::optional<KeyPlace> find(KeySym keysym, int group, unsigned active) const;

  // Counts the loads: what is read from the keymap holds while it stays.
  unsigned long loads() const { return loads_; }
  int min_keycode() const { return xkb_ ? xkb_->min_key_code : 8; }
  int max_keycode() const { return xkb_ ? xkb_->max_key_code : 255; }
  bool has_symbols(KeyCode keycode) const;

 private:
  // `mode` as for XEventsQueued().
  bool drain_notifications(int mode);
  // Whether the event changes the key types, symbols or modifier map.
  bool changes_what_is_read(const XEvent& event) const;
  void load();

  Display* display_;
  std::function<void(const XEvent&)> listener_;
  int xkb_event_type_ = -1;
  bool stale_ = true;
  unsigned long loads_ = 0;
  XkbDescPtr xkb_ = nullptr;
  unsigned level_three_ = 0;
  KeyCode level_three_key_ = 0;
  unsigned num_lock_ = 0;
  std::array<KeyCode, 256> keycodes_by_key_{};
  // find() walks every key; text repeats its characters, so each answer is
  // kept until the keymap changes.
  struct Query {
    KeySym keysym;
    int group;
    unsigned active;
    auto operator<=>(const Query&) const = default;
  };
  mutable std::map<Query, std::optional<KeyPlace>> found_;
};

}  // namespace tavrin
