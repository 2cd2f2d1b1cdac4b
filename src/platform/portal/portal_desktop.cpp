#include "platform/portal/portal_desktop.h"

#include <xkbcommon/xkbcommon.h>

#include <thread>

#include "platform/portal/portal_keysym.h"
#include "platform/portal/remote_desktop_session.h"

namespace tavrin {
namespace {

// Keys reach the application through the compositor, an inserted text straight over the
// accessibility bus: an insertion waits this long after a key, so that the key comes first.
constexpr auto kKeysBeforeInsert = std::chrono::milliseconds(50);

std::string utf8_of(char32_t character) {
  char text[8] = {};
  xkb_keysym_to_utf8(xkb_utf32_to_keysym(character), text, sizeof text);
  return text;
}

}  // namespace

std::unique_ptr<PortalDesktop> PortalDesktop::open(Options options, std::string& why_not) {
  auto layout = LayoutKeysyms::of(options.layout);
  if (!layout) {
    why_not = "the keyboard layout " + options.layout + " does not compile";
    return nullptr;
  }
  RemoteDesktopSession::Options session_options;
  session_options.restore_token = options.restore_token;
  auto session = RemoteDesktopSession::start(session_options, why_not);
  if (!session) return nullptr;
  return std::unique_ptr<PortalDesktop>(
      new PortalDesktop(std::move(options), std::move(*layout), std::move(session)));
}

PortalDesktop::PortalDesktop(Options options, LayoutKeysyms layout,
                             std::unique_ptr<RemoteDesktopSession> session)
    : options_(std::move(options)), layout_(std::move(layout)), session_(std::move(session)) {
  session_->on_end([this](const std::string& reason) { end(reason); });
}

PortalDesktop::~PortalDesktop() {
  options_.ended = nullptr;  // its owner is going
  // Keys left down would stay down on the user's own keyboard.
  while (!held_.empty()) press(*held_.begin(), false);
}

std::string PortalDesktop::restore_token() const { return session_->restore_token(); }

bool PortalDesktop::inserted(char32_t character) {
  if (layout_.types(xkb_utf32_to_keysym(character)) || !options_.insert_text) return false;
  std::this_thread::sleep_until(last_key_ + kKeysBeforeInsert);
  return options_.insert_text(utf8_of(character));
}

void PortalDesktop::send_key(const KeyEvent& event) {
  const bool down = event.direction == KeyDirection::Down;
  const Key& key = event.key;
  const char32_t character = key.named == NamedKey::NoKey ? key.character : 0;
  if (character != 0) {
    if (!down) {
      if (const auto found = inserted_.find(character); found != inserted_.end()) {
        inserted_.erase(found);
        return;
      }
    } else if (inserted(character)) {
      inserted_.insert(character);
      return;
    }
  }
  const std::uint32_t keysym = keysym_of(key);
  if (keysym == XKB_KEY_NoSymbol) return;
  // A capital is its letter's key under Shift, unless Shift is held already.
  if (down && is_capital_letter(character) && !shift_held()) {
    press(XKB_KEY_Shift_L, true);
    shifted_.insert(character);
  }
  press(keysym, down);
  if (const auto found = shifted_.find(character); !down && found != shifted_.end()) {
    shifted_.erase(found);
    press(XKB_KEY_Shift_L, false);
  }
}

bool PortalDesktop::shift_held() const {
  return held_.contains(XKB_KEY_Shift_L) || held_.contains(XKB_KEY_Shift_R);
}

// The portal does not tell the keyboard's locks: typing by key symbol does not depend on them.
bool PortalDesktop::lock_on(LockKey key) { return key == LockKey::NumLock; }

void PortalDesktop::press(std::uint32_t keysym, bool down) {
  if (over_) return;
  std::string error;
  if (!session_->press(keysym, down, error)) {
    end("the RemoteDesktop portal did not take a key (" + error + ")");
    return;
  }
  last_key_ = std::chrono::steady_clock::now();
  if (down) {
    held_.insert(keysym);
  } else if (const auto held = held_.find(keysym); held != held_.end()) {
    held_.erase(held);
  }
}

void PortalDesktop::end(const std::string& reason) {
  if (over_) return;
  over_ = true;
  held_.clear();
  if (options_.ended) options_.ended(reason);
}

}  // namespace tavrin
