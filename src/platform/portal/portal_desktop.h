#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/desktop.h"
#include "platform/portal/layout_keysyms.h"

namespace tavrin {

class RemoteDesktopSession;

// The keyboard of a desktop whose compositor lets ordinary clients type only
// through the RemoteDesktop portal (GNOME, KDE): every key goes by its key
// symbol, and the compositor finds it on the user's own layout. A character
// that layout lacks is inserted into the focused field instead, where that
// works. The portal tells no window titles and activates no window, and keeps
// its lock states to itself.
class PortalDesktop : public Desktop {
 public:
  struct Options {
    // The session's layout, which decides the characters that go by key symbol.
    std::string layout = "us";
    std::string restore_token;  // from an earlier run; empty: none
    // Inserts UTF-8 text into the focused field of the front application; false where it cannot.
    std::function<bool(const std::string&)> insert_text;
    // Called once, with the reason, when the portal stops taking keys.
    std::function<void(const std::string&)> ended;
  };
  // Null when the layout does not compile or the portal gives no keyboard
  // session (none there, no keyboard, consent refused); `why_not` says which.
  static std::unique_ptr<PortalDesktop> open(Options options, std::string& why_not);
  ~PortalDesktop() override;

  // The token that spares the consent dialog at the next start; empty when the portal gives none.
  std::string restore_token() const;

  void send_key(const KeyEvent& event) override;
  bool lock_on(LockKey key) override;
  std::string foreground_title() override { return ""; }
  bool activate_by_title(const std::string&) override { return false; }
  // Each key event is answered before the next goes: nothing is left to wait for.
  void sync() override {}

 private:
  PortalDesktop(Options options, LayoutKeysyms layout,
                std::unique_ptr<RemoteDesktopSession> session);
  // Inserts a character the layout lacks into the focused field; false when it goes by key symbol.
  bool inserted(char32_t character);
  void press(std::uint32_t keysym, bool down);
  bool shift_held() const;
  void end(const std::string& reason);

  Options options_;
  LayoutKeysyms layout_;
  std::unique_ptr<RemoteDesktopSession> session_;
  std::multiset<char32_t> inserted_;   // characters inserted on the way down, until their up
  std::multiset<char32_t> shifted_;    // capitals whose Shift was pressed for them, until their up
  std::multiset<std::uint32_t> held_;  // keysyms down now
  bool over_ = false;
  std::chrono::steady_clock::time_point last_key_{};
};

}  // namespace tavrin
