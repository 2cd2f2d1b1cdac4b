/*
 * Reparents the grouped X11 windows into one shaped, unmanaged container per rule, made when the
 * rule's first window joins. Each change marks its group and starts a zero-interval single-shot
 * timer. settle() then destroys emptied containers and, for each changed group, shows or maps
 * members, reshapes the container to the shown members and maps, raises or unmaps it. members_
 * keeps each widget's state and groups_ each rule's widget list, so a widget in a list must also
 * be in members_.
 */
#include "platform/qt/window_groups.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace tavrin {

namespace {

// This is null without an application or outside X11; the destructor, available() and settle()
// check for that.
xcb_connection_t* connection() {
  const auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// The largest window X can make: the container spans every screen there may be.
constexpr uint16_t kContainerSize = 32767;

// Asks the server for the window's tree to find its root; if the query fails, it uses the first
// screen's root.
xcb_window_t root_of(xcb_connection_t* c, xcb_window_t window) {
  const std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
      xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), &free);
  return tree ? tree->root : xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// Unmanaged and without a background: only its children draw. Its shape starts empty.
xcb_window_t create_container(xcb_connection_t* c, xcb_window_t root) {
  const xcb_window_t id = xcb_generate_id(c);
  // Values follow the mask bits in ascending order: the background pixmap first, then
  // override-redirect.
  const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 1};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, id, root, 0, 0, kContainerSize, kContainerSize, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                    XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT, values);
  // An empty bounding shape gives the new container no area at all until settle() sets the shown
  // windows' rectangles.
  xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, id,
                       0, 0, 0, nullptr);
  return id;
}

}  // namespace

WindowGroups::WindowGroups() {
  settle_timer_.setSingleShot(true);
  // A zero interval fires once control returns to the event loop, so many changes in one pass cost
  // one settle().
  settle_timer_.setInterval(0);
  QObject::connect(&settle_timer_, &QTimer::timeout, [this] { settle(); });
}

WindowGroups::~WindowGroups() {
  xcb_connection_t* const c = connection();
  if (!c) return;
  for (const auto& [rule, group] : groups_) xcb_destroy_window(c, group.container);
  xcb_flush(c);
}

bool WindowGroups::available() { return connection() != nullptr; }

void WindowGroups::set_shown(QWidget& window, const QString& rule, bool shown) {
  Member& member = members_[&window];
  const auto id = static_cast<uint32_t>(window.winId());
  // A new native window (the widget recreated it) or a new rule means rejoining: the old group
  // drops the widget first, then the window is reparented into the rule's container.
  if (member.id != id || member.rule != rule) {
    if (member.id != 0) remove(window, member);
    join(window, member, rule);
  }
  member.shown = shown;
  changed(groups_.at(rule));
}

bool WindowGroups::shown(const QWidget& window) const {
  const auto it = members_.find(&window);
  // The recorded native window must still be the widget's current one, and Qt must show it or a
  // pending settle may yet show it.
  return it != members_.end() && it->second.shown && it->second.id == window.internalWinId() &&
         (window.isVisible() || settle_timer_.isActive());
}

bool WindowGroups::move(const QWidget& window, QPoint at) {
  const auto it = members_.find(&window);
  if (it == members_.end()) return false;
  Member& member = it->second;
  // An unchanged position sends nothing but still counts as success.
  if (member.place.topLeft() == at) return true;
  // place keeps screen coordinates; the container shape built from it at settle follows the move.
  member.place.moveTopLeft(at);
  const int32_t corner[] = {at.x(), at.y()};
  xcb_configure_window(connection(), member.id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, corner);
  changed(groups_.at(member.rule));
  return true;
}

void WindowGroups::resized(const QWidget& window) {
  const auto it = members_.find(&window);
  if (it == members_.end()) return;
  // Only the size is taken; the position stays as join() or move() recorded it.
  it->second.place.setSize(window.size());
  changed(groups_.at(it->second.rule));
}

void WindowGroups::raise(const QWidget& window) {
  const auto it = members_.find(&window);
  if (it == members_.end()) return;
  const uint32_t above = XCB_STACK_MODE_ABOVE;
  // This raises the window among its container's children now; the container itself is raised at
  // the next settle through group.raise.
  xcb_configure_window(connection(), it->second.id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  Group& group = groups_.at(it->second.rule);
  group.raise = true;
  changed(group);
}

void WindowGroups::leave(const QWidget& window) {
  const auto it = members_.find(&window);
  if (it == members_.end()) return;
  // remove() marks the group changed, so an emptied container is destroyed at the next settle.
  remove(window, it->second);
  members_.erase(it);
}

void WindowGroups::join(QWidget& window, Member& member, const QString& rule) {
  xcb_connection_t* const c = connection();
  const auto id = static_cast<xcb_window_t>(window.winId());
  // The first window of a rule creates its container, on the root of that window's own screen.
  auto [at, made] = groups_.try_emplace(rule);
  Group& group = at->second;
  if (made) group.container = create_container(c, root_of(c, id));
  // At the container's origin, the window's position within it is its screen position.
  xcb_reparent_window(c, id, group.container, static_cast<int16_t>(window.x()),
                      static_cast<int16_t>(window.y()));
  member.rule = rule;
  member.id = id;
  member.place = window.geometry();
  // A visible widget's native window is mapped already, and reparenting keeps it mapped within the
  // container.
  member.mapped = window.isVisible();
  group.members.push_back(&window);
}

void WindowGroups::remove(const QWidget& window, const Member& member) {
  Group& group = groups_.at(member.rule);
  // Only the widget list changes; the member entry stays until the caller erases or rejoins it.
  std::erase(group.members, &window);
  changed(group);
}

void WindowGroups::changed(Group& group) {
  group.changed = true;
  if (!settle_timer_.isActive()) settle_timer_.start();
}

void WindowGroups::settle() {
  // Stopped here so that a direct call does not run again from a pending timeout.
  settle_timer_.stop();
  xcb_connection_t* const c = connection();
  if (!c) return;
  for (auto it = groups_.begin(); it != groups_.end();) {
    Group& group = it->second;
    if (group.members.empty()) {
      // Its windows have gone (they leave just before their native windows go).
      xcb_destroy_window(c, group.container);
      it = groups_.erase(it);
      continue;
    }
    if (group.changed) settle(group);
    ++it;
  }
  // One flush sends the requests gathered for every group.
  xcb_flush(c);
}

void WindowGroups::settle(Group& group) {
  xcb_connection_t* const c = connection();
  group.changed = false;
  const bool any_shown = std::any_of(group.members.begin(), group.members.end(),
                                     [this](const QWidget* w) { return members_.at(w).shown; });
  // With every member hidden, the container alone is unmapped and the children keep their mapping.
  if (!any_shown) {
    if (group.mapped) xcb_unmap_window(c, group.container);
    group.mapped = false;
    // Qt shows a window the first time with round trips to the X server: done now, while
    // the container hides it, the next front-window change has only the container to map.
    for (QWidget* window : group.members) {
      if (window->isVisible()) continue;
      window->show();
      members_.at(window).mapped = true;
    }
    return;
  }
  std::vector<QRect> shape;
  for (QWidget* window : group.members) {
    Member& member = members_.at(window);
    // A window Qt has not shown yet is shown through Qt, which maps it, so no XCB map is sent for
    // it.
    if (member.shown && !window->isVisible()) {
      window->show();
      member.mapped = true;
    } else if (member.mapped != member.shown) {
      if (member.shown) {
        xcb_map_window(c, member.id);
      } else {
        xcb_unmap_window(c, member.id);
      }
      member.mapped = member.shown;
    }
    // Shown members' screen rectangles become the shape, which works because the container sits at
    // the screen origin.
    if (member.shown) shape.push_back(member.place);
  }
  set_shape(group, std::move(shape));
  // Windows that appear come above the window they appear for (which the program itself may
  // have raised, e.g. when it gave that window the text of a button).
  if (group.raise || !group.mapped) {
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, group.container, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    group.raise = false;
  }
  if (!group.mapped) xcb_map_window(c, group.container);
  group.mapped = true;
}

void WindowGroups::set_shape(Group& group, std::vector<QRect> shape) {
  // An equal shape sends no request; the comparison is in order, so the same rectangles in another
  // order are sent again.
  if (shape == group.shape) return;
  std::vector<xcb_rectangle_t> rectangles;
  rectangles.reserve(shape.size());
  for (const QRect& r : shape) {
    // Each QRect is narrowed to the 16-bit fields of an X rectangle.
    rectangles.push_back({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()),
                          static_cast<uint16_t>(r.width()), static_cast<uint16_t>(r.height())});
  }
  xcb_shape_rectangles(connection(), XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                       XCB_CLIP_ORDERING_UNSORTED, group.container, 0, 0,
                       static_cast<uint32_t>(rectangles.size()), rectangles.data());
  group.shape = std::move(shape);
}

}  // namespace tavrin
