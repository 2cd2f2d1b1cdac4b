#pragma once

#include "presenters/field_finder.h"
#include "presenters/mouse_position.h"
#include "presenters/tool_windows.h"
#include "settings/settings_model.h"
#include "ui/field_finder_window.h"
#include "ui/mouse_window.h"

namespace tavrin {

// What the tool windows work on; a missing piece (no display) leaves their
// numbers at 0 and their lists empty.
struct DesktopToolServices {
  Mouse* mouse = nullptr;
  FrontWindowWatch* front = nullptr;
  FrontWindowTracker* tracker = nullptr;
  ApplicationControls* applications = nullptr;
  Clipboard* clipboard = nullptr;
};

// The tool windows of the desktop program, opened by the operator words: the
// mouse position window and the field and button finder.
class DesktopTools : public ToolWindows {
 public:
  DesktopTools(EventLoop& loop, const SettingsModel& settings, MessageBox& messages,
               DesktopToolServices services);

  void open_mouse_window() override { mouse_logic_.open(); }
  void open_finder() override;

  MouseWindow& mouse_window() { return mouse_window_; }
  FieldFinderWindow& finder_window() { return finder_window_; }

 private:
  // Finds nothing: the finder without an accessibility bus.
  class NoApplications : public ApplicationControls {
   public:
    std::vector<ApplicationWindow> top_level_windows() override { return {}; }
    std::vector<ApplicationControl> controls(long) override { return {}; }
    void set_text(long, const std::string&) override {}
    void click(long) override {}
  };

  const SettingsModel& settings_;
  NoApplications no_applications_;
  MouseWindow mouse_window_;
  MousePosition mouse_logic_;
  FieldFinderWindow finder_window_;
  FieldFinder finder_logic_;
};

}  // namespace tavrin
