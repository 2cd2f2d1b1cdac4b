#pragma once

#include <memory>

#include "presenters/skin.h"
#include "ui/desktop_windows.h"
#include "ui/skin_controls.h"

namespace tavrin {

// The skin of the desktop window: applied at start-up and by LOAD_SKIN, saved
// by SAVE_SKIN. Installed before start-up, which applies it.
class SkinWiring {
 public:
  SkinWiring(Application& app, LineCore& core, DesktopWindows& windows, MessageBox& messages);
  ~SkinWiring();
  SkinWiring(const SkinWiring&) = delete;
  SkinWiring& operator=(const SkinWiring&) = delete;

  Skin& skin() { return skin_; }

 private:
  DesktopWindows& windows_;
  SkinControls controls_;
  Skin skin_;
};

}  // namespace tavrin
