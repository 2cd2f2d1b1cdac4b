#pragma once

#include <map>

#include "platform/application_controls.h"

typedef struct _AtspiAccessible AtspiAccessible;

namespace tavrin {

// Other applications' windows and controls through the accessibility bus
// (AT-SPI). A window's control numbers are the positions of its accessible
// objects in a depth-first walk, each parent before its children, the window
// itself not counted and its first child numbered 1: stable while the
// window's structure is. Writing sets the contents of an editable text;
// clicking runs the object's first action ("click", "press"). Without an
// accessibility bus, or for an application that exposes nothing, no window or
// control is found.
class AtspiApplicationControls : public ApplicationControls {
 public:
  static constexpr int kMaxControls = 65534;

  AtspiApplicationControls() = default;
  ~AtspiApplicationControls() override;
  AtspiApplicationControls(const AtspiApplicationControls&) = delete;
  AtspiApplicationControls& operator=(const AtspiApplicationControls&) = delete;

  std::vector<ApplicationWindow> top_level_windows() override;
  std::vector<ApplicationControl> controls(long window) override;
  void set_text(long control, const std::string& text) override;
  void click(long control) override;
  // Inserts UTF-8 text at the caret of the focused editable field of the active window of
  // another application, the caret then after it; false where there is none.
  bool insert_at_focus(const std::string& text);

 private:
  bool connected();
  using Objects = std::map<long, AtspiAccessible*>;
  long keep(Objects& objects, AtspiAccessible* object);
  static void release(Objects& objects);
  AtspiAccessible* control(long handle) const;

  int started_ = -1;  // -1 not yet tried, 0 failed, 1 connected
  Objects windows_;
  Objects controls_;
  long next_handle_ = 1;
};

}  // namespace tavrin
