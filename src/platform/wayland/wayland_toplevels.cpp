/*
 * Keeps a live list of the compositor's top-level windows from wlr foreign-toplevel events, which
 * arrive while the connection dispatches. Each window's title and activated state are staged as
 * events come and committed together on "done", so a reader never sees a half-updated window. A
 * closed window's handle is destroyed and its entry dropped. Lookups scan the list in arrival
 * order: the first active window gives the active title or handle, and find() prefers an exact
 * title to a prefix.
 */
#include "platform/wayland/wayland_toplevels.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstdint>

#include "wlr-foreign-toplevel-management-unstable-v1-client.h"

namespace tavrin {

WaylandToplevels::WaylandToplevels(zwlr_foreign_toplevel_manager_v1* manager) : manager_(manager) {
  // The manager's "finished" event is ignored; windows already listed stay until their own
  // "closed".
  static constexpr zwlr_foreign_toplevel_manager_v1_listener kListener{
      .toplevel = added, .finished = [](void*, zwlr_foreign_toplevel_manager_v1*) {}};
  zwlr_foreign_toplevel_manager_v1_add_listener(manager_, &kListener, this);
}

WaylandToplevels::~WaylandToplevels() {
  // Every handle still listed is destroyed before the manager is stopped and destroyed.
  for (const Toplevel& toplevel : toplevels_) {
    zwlr_foreign_toplevel_handle_v1_destroy(toplevel.handle);
  }
  zwlr_foreign_toplevel_manager_v1_stop(manager_);
  zwlr_foreign_toplevel_manager_v1_destroy(manager_);
}

void WaylandToplevels::added(void* data, zwlr_foreign_toplevel_manager_v1*,
                             zwlr_foreign_toplevel_handle_v1* handle) {
  auto* self = static_cast<WaylandToplevels*>(data);
  // A std::list keeps each Toplevel at a fixed address while others are added or removed, which
  // the per-handle listener needs, since it holds a pointer to the entry.
  Toplevel& toplevel = self->toplevels_.emplace_back();
  toplevel.owner = self;
  toplevel.handle = handle;
  // A window's events describe it at once when "done" follows them.
  static constexpr zwlr_foreign_toplevel_handle_v1_listener kListener{
      .title = [](void* data, zwlr_foreign_toplevel_handle_v1*,
                  const char* title) { static_cast<Toplevel*>(data)->next_title = title; },
      .app_id = [](void*, zwlr_foreign_toplevel_handle_v1*, const char*) {},
      .output_enter = [](void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {},
      .output_leave = [](void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {},
      .state =
          [](void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
            // The states arrive as an array of 32-bit values; the window counts as active only
            // when ACTIVATED is among them.
            const auto* begin = static_cast<const std::uint32_t*>(states->data);
            const auto* end = begin + states->size / sizeof(std::uint32_t);
            static_cast<Toplevel*>(data)->next_active =
                std::find(begin, end, ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED) != end;
          },
      .done =
          [](void* data, zwlr_foreign_toplevel_handle_v1*) {
            auto* toplevel = static_cast<Toplevel*>(data);
            // Only here do the staged values become visible to the lookups.
            toplevel->title = toplevel->next_title;
            toplevel->active = toplevel->next_active;
          },
      .closed =
          [](void* data, zwlr_foreign_toplevel_handle_v1* handle) {
            static_cast<Toplevel*>(data)->owner->closed(handle);
          },
      .parent = [](void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {},
  };
  zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kListener, &toplevel);
}

void WaylandToplevels::closed(zwlr_foreign_toplevel_handle_v1* handle) {
  // The handle is destroyed before its entry is freed, so no later event reaches the freed
  // Toplevel.
  zwlr_foreign_toplevel_handle_v1_destroy(handle);
  toplevels_.remove_if([handle](const Toplevel& toplevel) { return toplevel.handle == handle; });
}

std::optional<std::string> WaylandToplevels::active_title() const {
  for (const Toplevel& toplevel : toplevels_) {
    // With several windows marked active, the one listed first wins.
    if (toplevel.active) return toplevel.title;
  }
  return std::nullopt;
}

zwlr_foreign_toplevel_handle_v1* WaylandToplevels::find_active() const {
  for (const Toplevel& toplevel : toplevels_) {
    if (toplevel.active) return toplevel.handle;
  }
  return nullptr;
}

zwlr_foreign_toplevel_handle_v1* WaylandToplevels::find(const std::string& title) const {
  for (const Toplevel& toplevel : toplevels_) {
    if (toplevel.title == title) return toplevel.handle;
  }
  for (const Toplevel& toplevel : toplevels_) {
    // Reached only when no title matches exactly. An empty title matches the first window in the
    // list, since every title begins with it.
    if (toplevel.title.starts_with(title)) return toplevel.handle;
  }
  return nullptr;
}

}  // namespace tavrin
