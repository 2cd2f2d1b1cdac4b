#include "platform/atspi/atspi_application_controls.h"

#include <atspi/atspi.h>
#include <unistd.h>

#include <functional>

#include "base/code_page.h"

namespace tavrin {

namespace {

// A reply that takes longer means the application hangs: give up on it.
constexpr int kCallTimeoutMs = 2000;

std::string name_of(AtspiAccessible* object) {
  GError* error = nullptr;
  gchar* name = atspi_accessible_get_name(object, &error);
  if (error) g_error_free(error);
  std::string text = name ? utf8_to_cp1252(name) : std::string();
  g_free(name);
  return text;
}

// An application's children are its top-level windows, whatever role they
// report (Qt gives a plain widget window the role "filler").
bool has_state(AtspiAccessible* object, AtspiStateType state) {
  AtspiStateSet* states = atspi_accessible_get_state_set(object);
  const bool has = states && atspi_state_set_contains(states, state);
  if (states) g_object_unref(states);
  return has;
}

bool is_visible(AtspiAccessible* object) { return has_state(object, ATSPI_STATE_VISIBLE); }

// Calls `each` with every child of `object`, in order; each child is released after the call.
void for_each_child(AtspiAccessible* object, const std::function<bool(AtspiAccessible*)>& each) {
  GError* error = nullptr;
  const gint count = atspi_accessible_get_child_count(object, &error);
  if (error) {
    g_error_free(error);
    return;
  }
  for (gint i = 0; i < count; ++i) {
    AtspiAccessible* child = atspi_accessible_get_child_at_index(object, i, &error);
    if (error) {
      g_error_free(error);
      error = nullptr;
      continue;
    }
    if (!child) continue;
    const bool go_on = each(child);
    g_object_unref(child);
    if (!go_on) return;
  }
}

ControlKind kind_of(AtspiAccessible* object) {
  GError* error = nullptr;
  const AtspiRole role = atspi_accessible_get_role(object, &error);
  if (error) {
    g_error_free(error);
    return ControlKind::Other;
  }
  switch (role) {
    case ATSPI_ROLE_PUSH_BUTTON:
    case ATSPI_ROLE_TOGGLE_BUTTON:
    case ATSPI_ROLE_CHECK_BOX:
    case ATSPI_ROLE_RADIO_BUTTON:
    case ATSPI_ROLE_MENU_ITEM:
    case ATSPI_ROLE_CHECK_MENU_ITEM:
    case ATSPI_ROLE_RADIO_MENU_ITEM:
      return ControlKind::Button;
    default:
      break;
  }
  AtspiEditableText* editable = atspi_accessible_get_editable_text_iface(object);
  if (!editable) return ControlKind::Other;
  g_object_unref(editable);
  return ControlKind::Field;
}

// Tavrin's own windows answer on this thread, which is waiting for the answer: each
// question would only time out.
bool is_own(AtspiAccessible* application) {
  GError* error = nullptr;
  const guint process = atspi_accessible_get_process_id(application, &error);
  const bool own = !error && process == static_cast<guint>(getpid());
  if (error) g_error_free(error);
  return own;
}

// Inserts at the caret of a focused editable text below `object`, `object` included.
bool insert_in_focused(AtspiAccessible* object, const std::string& text) {
  if (has_state(object, ATSPI_STATE_FOCUSED)) {
    AtspiEditableText* editable = atspi_accessible_get_editable_text_iface(object);
    AtspiText* contents = atspi_accessible_get_text_iface(object);
    bool done = false;
    if (editable && contents) {
      // The field's text is replaced by the text with the insertion: toolkits read the length
      // an insertion is told differently (GTK in bytes, Qt in characters).
      GError* error = nullptr;
      const gint caret = atspi_text_get_caret_offset(contents, &error);
      gchar* before = error ? nullptr : atspi_text_get_text(contents, 0, -1, &error);
      if (before && g_utf8_validate(before, -1, nullptr)) {
        const glong characters = g_utf8_strlen(before, -1);
        const glong at = caret < 0 || caret > characters ? characters : caret;
        const auto split = static_cast<size_t>(g_utf8_offset_to_pointer(before, at) - before);
        std::string after(before);
        after.insert(split, text);
        done = atspi_editable_text_set_text_contents(editable, after.c_str(), &error);
        if (done && !error) {
          atspi_text_set_caret_offset(
              contents, static_cast<gint>(at + g_utf8_strlen(text.c_str(), -1)), &error);
        }
      }
      g_free(before);
      if (error) g_error_free(error);
    }
    if (editable) g_object_unref(editable);
    if (contents) g_object_unref(contents);
    if (done) return true;
  }
  bool done = false;
  for_each_child(object, [&](AtspiAccessible* child) {
    done = insert_in_focused(child, text);
    return !done;
  });
  return done;
}

}  // namespace

AtspiApplicationControls::~AtspiApplicationControls() {
  release(controls_);
  release(windows_);
}

bool AtspiApplicationControls::connected() {
  if (started_ < 0) {
    // 0: connected now; 1: connected before, by another part of the process.
    started_ = atspi_init() <= 1 ? 1 : 0;
    if (started_) atspi_set_timeout(kCallTimeoutMs, kCallTimeoutMs);
  }
  return started_ == 1;
}

long AtspiApplicationControls::keep(Objects& objects, AtspiAccessible* object) {
  const long handle = next_handle_++;
  objects.emplace(handle, static_cast<AtspiAccessible*>(g_object_ref(object)));
  return handle;
}

void AtspiApplicationControls::release(Objects& objects) {
  for (auto& [handle, object] : objects) g_object_unref(object);
  objects.clear();
}

std::vector<ApplicationWindow> AtspiApplicationControls::top_level_windows() {
  release(controls_);
  release(windows_);
  std::vector<ApplicationWindow> windows;
  if (!connected()) return windows;
  AtspiAccessible* desktop = atspi_get_desktop(0);
  if (!desktop) return windows;
  for_each_child(desktop, [&](AtspiAccessible* application) {
    if (is_own(application)) return true;
    for_each_child(application, [&](AtspiAccessible* window) {
      if (is_visible(window)) windows.push_back({keep(windows_, window), name_of(window)});
      return true;
    });
    return true;
  });
  g_object_unref(desktop);
  return windows;
}

std::vector<ApplicationControl> AtspiApplicationControls::controls(long window) {
  release(controls_);
  std::vector<ApplicationControl> found;
  const auto entry = windows_.find(window);
  if (entry == windows_.end()) return found;
  // Depth first, each object before its children.
  std::function<bool(AtspiAccessible*)> visit = [&](AtspiAccessible* object) {
    if (found.size() >= static_cast<size_t>(kMaxControls)) return false;
    found.push_back({keep(controls_, object), static_cast<int>(found.size()) + 1, name_of(object),
                     kind_of(object)});
    for_each_child(object, visit);
    return found.size() < static_cast<size_t>(kMaxControls);
  };
  for_each_child(entry->second, visit);
  return found;
}

AtspiAccessible* AtspiApplicationControls::control(long handle) const {
  const auto entry = controls_.find(handle);
  return entry == controls_.end() ? nullptr : entry->second;
}

void AtspiApplicationControls::set_text(long handle, const std::string& text) {
  AtspiAccessible* object = control(handle);
  if (!object) return;
  AtspiEditableText* editable = atspi_accessible_get_editable_text_iface(object);
  if (!editable) return;
  GError* error = nullptr;
  atspi_editable_text_set_text_contents(editable, cp1252_to_utf8(text).c_str(), &error);
  if (error) g_error_free(error);
  g_object_unref(editable);
}

void AtspiApplicationControls::click(long handle) {
  AtspiAccessible* object = control(handle);
  if (!object) return;
  AtspiAction* action = atspi_accessible_get_action_iface(object);
  if (!action) return;
  GError* error = nullptr;
  atspi_action_do_action(action, 0, &error);
  if (error) g_error_free(error);
  g_object_unref(action);
}

bool AtspiApplicationControls::insert_at_focus(const std::string& text) {
  if (!connected()) return false;
  AtspiAccessible* desktop = atspi_get_desktop(0);
  if (!desktop) return false;
  bool done = false;
  for_each_child(desktop, [&](AtspiAccessible* application) {
    if (is_own(application)) return true;
    for_each_child(application, [&](AtspiAccessible* window) {
      if (has_state(window, ATSPI_STATE_ACTIVE)) done = insert_in_focused(window, text);
      return !done;
    });
    return !done;
  });
  g_object_unref(desktop);
  return done;
}

}  // namespace tavrin
