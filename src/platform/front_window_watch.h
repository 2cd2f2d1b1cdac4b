#pragma once

#include <functional>
#include <string>

namespace tavrin {

// A top-level window as the front-window tracker sees it.
struct FrontWindow {
  long handle = 0;    // 0: no window is in front
  std::string title;  // in the code page; "<" + handle + ">" for a window without a title
  int left = 0;       // pixels from the screen's left edge
  int top = 0;        // pixels from the screen's top edge
  bool own = false;   // one of Tavrin's own windows
};

// Which window of the desktop is in front, told by events rather than polled.
class FrontWindowWatch {
 public:
  virtual ~FrontWindowWatch() = default;
  virtual FrontWindow front_window() = 0;
  // `changed` runs when another window comes to the front or the front window
  // changes its title or moves. An empty function stops the watch.
  virtual void watch_front_window(std::function<void()> changed) = 0;
};

}  // namespace tavrin
