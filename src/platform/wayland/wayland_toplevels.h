#pragma once

#include <list>
#include <optional>
#include <string>

struct zwlr_foreign_toplevel_manager_v1;
struct zwlr_foreign_toplevel_handle_v1;

namespace tavrin {

// The top-level windows of every client, native and XWayland alike, as a
// wlroots compositor reports them: their titles and which one is active.
// The compositor tells no positions.
class WaylandToplevels {
 public:
  // Takes the bound manager; its events arrive as the connection dispatches.
  explicit WaylandToplevels(zwlr_foreign_toplevel_manager_v1* manager);
  ~WaylandToplevels();
  WaylandToplevels(const WaylandToplevels&) = delete;
  WaylandToplevels& operator=(const WaylandToplevels&) = delete;

  // The active window's title; none between two windows or on an empty desktop.
  std::optional<std::string> active_title() const;
  zwlr_foreign_toplevel_handle_v1* find_active() const;
  // The window whose title equals `title`, else the first that begins with it.
  zwlr_foreign_toplevel_handle_v1* find(const std::string& title) const;

 private:
  struct Toplevel {
    WaylandToplevels* owner = nullptr;
    zwlr_foreign_toplevel_handle_v1* handle = nullptr;
    std::string title;
    bool active = false;
    std::string next_title;  // until the compositor's "done"
    bool next_active = false;
  };
  static void added(void* data, zwlr_foreign_toplevel_manager_v1*,
                    zwlr_foreign_toplevel_handle_v1* handle);
  void closed(zwlr_foreign_toplevel_handle_v1* handle);

  zwlr_foreign_toplevel_manager_v1* manager_;
  std::list<Toplevel> toplevels_;
};

}  // namespace tavrin
