#include "platform/wayland/wayland_desktop.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <thread>

#include "base/code_page.h"
#include "platform/key_positions.h"
#include "platform/wayland/virtual_keymap.h"
#include "platform/wayland/wayland_toplevels.h"
#include "virtual-keyboard-unstable-v1-client.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client.h"

namespace tavrin {
namespace {

using Clock = std::chrono::steady_clock;

// Focus moves in two steps, the old window losing it before the new one gains
// it: "no window" is believed once it has lasted this long.
constexpr auto kNoWindowSettle = std::chrono::milliseconds(150);
// How long an activated window may take to come to the front.
constexpr auto kActivationTime = std::chrono::milliseconds(1000);

// The modifier a modifier key sets.
const char* modifier_of(NamedKey key) {
  switch (key) {
    case NamedKey::Shift:
      return XKB_MOD_NAME_SHIFT;
    case NamedKey::Ctrl:
      return XKB_MOD_NAME_CTRL;
    case NamedKey::Alt:
      return XKB_MOD_NAME_ALT;
    default:
      return nullptr;
  }
}

bool is_letter(char32_t character) {
  return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

}  // namespace

struct WaylandDesktop::Connection {
  Options options;
  std::unique_ptr<VirtualKeymap> keymap;
  wl_display* display = nullptr;
  wl_registry* registry = nullptr;
  wl_seat* seat = nullptr;
  zwp_virtual_keyboard_manager_v1* manager = nullptr;
  zwp_virtual_keyboard_v1* keyboard = nullptr;
  std::unique_ptr<WaylandToplevels> toplevels;  // on wlroots compositors
  Clock::time_point start = Clock::now();
  Clock::time_point next_key = Clock::now();
  std::uint32_t held = 0;             // modifiers of held modifier keys
  std::map<NamedKey, int> held_keys;  // modifier key: keycode
  std::vector<std::pair<Key, VirtualKeymap::Place>> pressed_for_char;

  ~Connection() {
    toplevels.reset();
    if (keyboard) {
      for (const auto& [modifier, keycode] : held_keys) key(keycode, false);
      zwp_virtual_keyboard_v1_destroy(keyboard);
    }
    if (manager) zwp_virtual_keyboard_manager_v1_destroy(manager);
    if (seat) wl_seat_destroy(seat);
    if (registry) wl_registry_destroy(registry);
    if (display) {
      wl_display_roundtrip(display);
      wl_display_disconnect(display);
    }
  }

  static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version) {
    auto* self = static_cast<Connection*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->seat) {
      self->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
      self->manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
          wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    } else if (std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0 &&
               !self->toplevels) {
      self->toplevels = std::make_unique<WaylandToplevels>(
          static_cast<zwlr_foreign_toplevel_manager_v1*>(wl_registry_bind(
              registry, name, &zwlr_foreign_toplevel_manager_v1_interface, std::min(version, 3u))));
    }
  }
  static void global_remove(void*, wl_registry*, std::uint32_t) {}
  static constexpr wl_registry_listener kListener{global, global_remove};

  // Handles the compositor's events until `done` holds or the time is up;
  // whether it holds.
  template <class Done>
  bool wait_for(Done done, Clock::duration timeout) {
    const auto end = Clock::now() + timeout;
    wl_display_roundtrip(display);
    while (!done()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      if (left.count() <= 0) return false;
      while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
      wl_display_flush(display);
      pollfd events{wl_display_get_fd(display), POLLIN, 0};
      if (poll(&events, 1, static_cast<int>(left.count())) > 0) {
        wl_display_read_events(display);
      } else {
        wl_display_cancel_read(display);
      }
      if (wl_display_dispatch_pending(display) < 0) return false;
    }
    return true;
  }

  // Sends what is queued, waiting while the compositor's socket is full:
  // libwayland gives up a connection whose buffer overflows.
  void flush() {
    while (wl_display_flush(display) < 0 && errno == EAGAIN) {
      pollfd writable{wl_display_get_fd(display), POLLOUT, 0};
      if (poll(&writable, 1, -1) < 0 && errno != EINTR) return;
    }
  }

  // Uploads the keymap, then gives clients time to read it before keys use it.
  void upload_if_changed() {
    const auto changed = keymap->changed();
    if (!changed) return;
    std::this_thread::sleep_until(*changed);
    const std::string& text = keymap->text();
    const int fd = memfd_create("tavrin-keymap", MFD_CLOEXEC);
    if (fd < 0) return;
    const size_t size = text.size() + 1;
    if (write(fd, text.c_str(), size) == static_cast<ssize_t>(size)) {
      zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                     static_cast<std::uint32_t>(size));
      modifiers(held);
      std::this_thread::sleep_for(options.keymap_settle);
    }
    close(fd);
  }

  // NumLock stays locked on the virtual keyboard, so that keypad keys type
  // digits; CapsLock is never locked.
  void modifiers(std::uint32_t depressed) {
    zwp_virtual_keyboard_v1_modifiers(keyboard, depressed, 0, keymap->modifier(XKB_MOD_NAME_NUM),
                                      0);
    flush();
  }

  void key(int keycode, bool down) {
    if (down) {
      std::this_thread::sleep_until(next_key);
      next_key = Clock::now() + options.key_interval;
    }
    const auto time =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    zwp_virtual_keyboard_v1_key(
        keyboard, static_cast<std::uint32_t>(time), static_cast<std::uint32_t>(keycode - 8),
        down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    keymap->pressed(keycode);
    flush();
  }

  // A character's key with exactly the modifiers of its level besides Ctrl or Alt held.
  std::optional<VirtualKeymap::Place> place_of(char32_t character) {
    auto place = keymap->place_of(character);
    upload_if_changed();
    return place;
  }
  // With `keep_held`, a held Shift stays in effect (Shift held over a letter).
  void press(const VirtualKeymap::Place& place, bool keep_held = false) {
    const std::uint32_t shift = keymap->modifier(XKB_MOD_NAME_SHIFT);
    modifiers((keep_held ? held : held & ~shift) | place.modifiers);
    key(place.keycode, true);
  }
  void release(const VirtualKeymap::Place& place) {
    key(place.keycode, false);
    modifiers(held);
  }

  // A letter on its own key, with Shift for a capital and the modifiers held
  // kept; any other character where the keymap has it.
  std::optional<VirtualKeymap::Place> press_character(char32_t character) {
    if (is_letter(character)) {
      const bool capital = character <= 'Z';
      auto place = place_of(capital ? character + ('a' - 'A') : character);
      if (!place) return std::nullopt;
      if (capital) place->modifiers |= keymap->modifier(XKB_MOD_NAME_SHIFT);
      press(*place, true);
      return place;
    }
    const auto place = place_of(character);
    if (place) press(*place);
    return place;
  }
};

std::unique_ptr<WaylandDesktop> WaylandDesktop::open(const Options& options, std::string& why_not) {
  auto connection = std::make_unique<Connection>();
  connection->options = options;
  connection->keymap = VirtualKeymap::create(options.layout);
  if (!connection->keymap) {
    why_not = "the keyboard layout " + options.layout + " does not compile";
    return nullptr;
  }
  connection->display =
      wl_display_connect(options.socket.empty() ? nullptr : options.socket.c_str());
  if (!connection->display) {
    why_not = "no Wayland compositor answers";
    return nullptr;
  }
  connection->registry = wl_display_get_registry(connection->display);
  wl_registry_add_listener(connection->registry, &Connection::kListener, connection.get());
  wl_display_roundtrip(connection->display);
  if (!connection->seat || !connection->manager) {
    why_not = "the Wayland compositor offers no virtual keyboard";
    return nullptr;
  }
  connection->keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(
      connection->manager, connection->seat);
  connection->upload_if_changed();
  if (wl_display_roundtrip(connection->display) < 0) {
    why_not = "the Wayland compositor refused a virtual keyboard";
    return nullptr;
  }
  return std::unique_ptr<WaylandDesktop>(new WaylandDesktop(std::move(connection)));
}

WaylandDesktop::WaylandDesktop(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

WaylandDesktop::~WaylandDesktop() = default;

void WaylandDesktop::begin_line(const LinePlan& plan) {
  connection_->keymap->begin_line(plan.characters);
  connection_->upload_if_changed();
}

// A sign the keypad also has is typed wherever the layout has it.
void WaylandDesktop::send_key(const KeyEvent& event) {
  Connection& c = *connection_;
  const Key& key = event.key;
  const bool down = event.direction == KeyDirection::Down;
  if (key.character != 0) {
    const auto pressed = std::find_if(c.pressed_for_char.begin(), c.pressed_for_char.end(),
                                      [&key](const auto& entry) { return entry.first == key; });
    if (!down && pressed != c.pressed_for_char.end()) {
      c.release(pressed->second);
      c.pressed_for_char.erase(pressed);
      return;
    }
    if (down) {
      if (const auto place = c.press_character(key.character)) {
        c.pressed_for_char.emplace_back(key, *place);
        return;
      }
    }
  }
  const char* name = key_position(key.named);
  const int keycode = name ? c.keymap->keycode_named(name) : 0;
  if (keycode == 0) return;  // a key this keyboard does not have
  if (const char* modifier = modifier_of(key.named)) {
    const std::uint32_t mask = c.keymap->modifier(modifier);
    c.held = down ? c.held | mask : c.held & ~mask;
    if (down) {
      c.held_keys[key.named] = keycode;
    } else {
      c.held_keys.erase(key.named);
    }
  }
  c.key(keycode, down);
  c.modifiers(c.held);
}

// The compositor's active window, once the focus has settled; empty where no
// window is active or the compositor does not tell.
std::string WaylandDesktop::foreground_title() {
  Connection& c = *connection_;
  if (!c.toplevels) return "";
  c.wait_for([&] { return c.toplevels->active_title().has_value(); }, kNoWindowSettle);
  return utf8_to_cp1252(c.toplevels->active_title().value_or(""));
}

bool WaylandDesktop::activate_by_title(const std::string& title) {
  Connection& c = *connection_;
  if (!c.toplevels) return false;
  wl_display_roundtrip(c.display);
  const std::string wanted = cp1252_to_utf8(title);
  zwlr_foreign_toplevel_handle_v1* handle = c.toplevels->find(wanted);
  if (!handle) return false;
  zwlr_foreign_toplevel_handle_v1_activate(handle, c.seat);
  return c.wait_for([&] { return c.toplevels->find_active() == handle; }, kActivationTime);
}

int WaylandDesktop::descriptor() const { return wl_display_get_fd(connection_->display); }

bool WaylandDesktop::dispatch() {
  wl_display* display = connection_->display;
  while (wl_display_prepare_read(display) != 0) {
    if (wl_display_dispatch_pending(display) < 0) return false;
  }
  wl_display_read_events(display);  // never blocks: libwayland reads without waiting
  wl_display_dispatch_pending(display);
  wl_display_flush(display);
  return wl_display_get_error(display) == 0;
}

bool WaylandDesktop::queued() {
  if (wl_display_prepare_read(connection_->display) != 0) return true;
  wl_display_cancel_read(connection_->display);
  return false;
}

// The virtual keyboard's locks are its own: NumLock on, CapsLock off.
bool WaylandDesktop::lock_on(LockKey key) { return key == LockKey::NumLock; }

void WaylandDesktop::sync() { wl_display_roundtrip(connection_->display); }

}  // namespace tavrin
