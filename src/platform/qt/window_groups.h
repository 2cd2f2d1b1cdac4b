#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

class QWidget;

namespace tavrin {

// Unmanaged top-level windows on X11 gathered by a rule they share (the on-screen buttons in use:
// their window titles): the windows of one rule are shown and hidden together (at a front-window
// change), so they are children of one container window, and the change maps or unmaps the
// container alone. The X server then checks its window tree once per rule instead of once per
// window, which is what made hundreds of buttons slow to change.
//
// A container is an unmanaged window at the origin of the screen, so its children's positions
// are screen positions and Qt still sees each window as a top-level one where it was. It
// draws nothing, and its shape is the union of the windows it shows, so it neither covers nor
// catches the clicks between them. Its children stay mapped while it is hidden; one that is
// hidden on its own is unmapped within it.
//
// Requests are gathered and sent once the event loop runs again (or at settle()): a
// change of many windows asks for each first, then each container changes once.
class WindowGroups {
 public:
  WindowGroups();
  ~WindowGroups();
  WindowGroups(const WindowGroups&) = delete;
  WindowGroups& operator=(const WindowGroups&) = delete;

  // Whether windows can be grouped so: an X11 session.
  static bool available();

  // The window, of the given rule, is to be shown or hidden. It joins that rule's container
  // (again, once its native window is a new one).
  void set_shown(QWidget& window, const QString& rule, bool shown);
  // Whether the window is in a group and asked to be shown there, while Qt shows it.
  bool shown(const QWidget& window) const;
  // Moves a window of a group, at once; false for a window in none. Qt takes the container
  // for a window manager's frame and would misplace the window by its offset in it.
  bool move(const QWidget& window, QPoint at);
  // The window changed its size: its container's shape follows.
  void resized(const QWidget& window);
  // The window comes above the others of its group: within its container, and the container above
  // the other windows.
  void raise(const QWidget& window);
  // The window leaves its group before its native window goes.
  void leave(const QWidget& window);
  // Sends what was asked so far: before a window that must come up above the grouped ones.
  void settle();

 private:
  struct Member {
    QString rule;
    uint32_t id = 0;      // the native window in the container
    QRect place;          // on the screen
    bool shown = false;   // asked for
    bool mapped = false;  // mapped within the container
  };
  struct Group {
    uint32_t container = 0;
    bool mapped = false;
    bool changed = false;
    bool raise = false;
    std::vector<QWidget*> members;
    std::vector<QRect> shape;  // as last set
  };

  Group& group_of(const QString& rule);
  void join(QWidget& window, Member& member, const QString& rule);
  void remove(const QWidget& window, const Member& member);
  void settle(Group& group);
  void set_shape(Group& group, std::vector<QRect> shape);
  void changed(Group& group);

  std::unordered_map<const QWidget*, Member> members_;
  std::map<QString, Group> groups_;
  QTimer settle_timer_;
};

}  // namespace tavrin
