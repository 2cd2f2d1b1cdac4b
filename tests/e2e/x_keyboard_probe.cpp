/*
 * Each function opens its own connection to the named display, which closes when the function
 * returns. characters_without_keys reads the whole core keyboard mapping once into a set of
 * keysyms and checks each decoded character's keysyms against it. The others set or read
 * auto-repeat, lock the XKB group, tap a keycode through XTest, or count keys down. Those that
 * change the server sync before returning, so the change has taken effect by the caller's next
 * look.
 */
#include "x_keyboard_probe.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <bit>
#include <memory>

#include "platform/x11/x11_keysyms.h"

namespace tavrin::testing {
namespace {

using DisplayHandle = std::unique_ptr<Display, decltype(&XCloseDisplay)>;

DisplayHandle open(const std::string& display) {
  return DisplayHandle(XOpenDisplay(display.c_str()), &XCloseDisplay);
}

std::u32string decode_utf8(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length: below 0x80 one byte, below 0xE0 two, below 0xF0
    // three, otherwise four.
    const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    // The mask keeps the lead byte's payload bits: for 0xC3 0xA9 the code starts at 0x03, then
    // (0x03 << 6) | 0x29 gives 0xE9.
    char32_t code = length == 1 ? byte : byte & (0x7F >> length);
    // A sequence cut off by the text's end keeps only the bits read so far.
    for (int k = 1; k < length && i + k < text.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    out += code;
    i += length;
  }
  return out;
}

}  // namespace

std::set<char32_t> characters_without_keys(const std::string& display, const std::string& text) {
  const DisplayHandle connection = open(display);
  if (!connection) return {};
  int min_keycode = 0, max_keycode = 0, per_keycode = 0;
  XDisplayKeycodes(connection.get(), &min_keycode, &max_keycode);
  KeySym* map = XGetKeyboardMapping(connection.get(), static_cast<KeyCode>(min_keycode),
                                    max_keycode - min_keycode + 1, &per_keycode);
  const std::set<KeySym> on_keys(map, map + (max_keycode - min_keycode + 1) * per_keycode);
  XFree(map);
  std::set<char32_t> without;
  for (const char32_t character : decode_utf8(text)) {
    const auto keysyms = keysyms_for(character);
    // A character with no keysyms at all also counts as without a key, since none_of holds on an
    // empty range.
    if (std::none_of(keysyms.begin(), keysyms.end(),
                     [&](KeySym keysym) { return on_keys.contains(keysym); })) {
      without.insert(character);
    }
  }
  return without;
}

bool set_auto_repeat(const std::string& display, int delay_ms, int interval_ms) {
  const DisplayHandle connection = open(display);
  if (!connection) return false;
  XKeyboardControl control{};
  control.auto_repeat_mode = AutoRepeatModeOn;
  XChangeKeyboardControl(connection.get(), KBAutoRepeatMode, &control);
  // With 250 and 30, a held key first repeats after 250 ms, then once every 30 ms.
  const bool set = XkbSetAutoRepeatRate(connection.get(), XkbUseCoreKbd, delay_ms, interval_ms);
  XSync(connection.get(), False);
  return set;
}

AutoRepeatSetting auto_repeat_setting(const std::string& display) {
  AutoRepeatSetting setting;
  const DisplayHandle connection = open(display);
  if (!connection) return setting;
  XKeyboardState state{};
  XGetKeyboardControl(connection.get(), &state);
  setting.global = state.global_auto_repeat == AutoRepeatModeOn;
  // The 32 bytes hold one bit for each of the 256 keycodes, so == compares every key's setting.
  std::copy(std::begin(state.auto_repeats), std::end(state.auto_repeats), setting.per_key.begin());
  return setting;
}

bool lock_group(const std::string& display, int group) {
  const DisplayHandle connection = open(display);
  if (!connection) return false;
  const bool locked = XkbLockGroup(connection.get(), XkbUseCoreKbd, group);
  XSync(connection.get(), False);
  return locked;
}

bool tap_keycode(const std::string& display, int keycode) {
  const DisplayHandle connection = open(display);
  if (!connection) return false;
  const auto key = static_cast<unsigned>(keycode);
  // The release is sent only if the press was.
  const bool sent = XTestFakeKeyEvent(connection.get(), key, True, CurrentTime) &&
                    XTestFakeKeyEvent(connection.get(), key, False, CurrentTime);
  XSync(connection.get(), False);
  return sent;
}

int keys_down(const std::string& display) {
  const DisplayHandle connection = open(display);
  // -1 tells a failed connection apart from zero keys down.
  if (!connection) return -1;
  char keys[32] = {};
  XQueryKeymap(connection.get(), keys);
  int down = 0;
  for (const char byte : keys) down += std::popcount(static_cast<unsigned char>(byte));
  return down;
}

}  // namespace tavrin::testing
