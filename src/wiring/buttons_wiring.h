#pragma once

#include <memory>

#include "base/change_signal.h"
#include "base/registration.h"
#include "buttons/button_panel.h"
#include "presenters/main_window.h"
#include "ui/buttons_panel_widget.h"

namespace tavrin {

struct Program;

// Connects the on-screen buttons: the control panel and its button windows,
// their file DEFAULT_BUTTONS.CFG (loaded at start-up and by a full reload,
// saved first by every save), the password field's refresh, START_HIDE and
// panel hiding, the section switch SW_ENABLE_VKB, the Add and Edit pictures
// of the main window, and the button commands. Made before start-up, which
// loads the buttons; attach_desktop() follows the front window once the
// desktop is connected.
class ButtonsWiring {
 public:
  ButtonsWiring(Program& program, MainWindow& main_window, MessageBox& messages);
  ~ButtonsWiring();
  ButtonsWiring(const ButtonsWiring&) = delete;
  ButtonsWiring& operator=(const ButtonsWiring&) = delete;

  void attach_desktop();
  ButtonPanel& panel() { return *panel_; }

 private:
  FrontWindowTracker* tracker() const;
  void load_default_file();

  Program& program_;
  MainWindow& main_window_;
  ButtonsPanelWidget panel_widget_;
  std::unique_ptr<ButtonPanel> panel_;
  Registrations registered_;
  ChangeSignal::Connection following_;
};

}  // namespace tavrin
