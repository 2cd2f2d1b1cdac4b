#pragma once

#include <optional>
#include <string>

#include "buttons/button_record.h"

namespace tavrin {

// What the buttons control panel shows: its window, the button list
// LST_BUTTONS and its dialogs. The Qt widget implements it.
class ButtonPanelView {
 public:
  virtual ~ButtonPanelView() = default;
  virtual bool panel_visible() const = 0;
  virtual void show_panel() = 0;
  virtual void hide_panel() = 0;
  virtual void make_topmost() = 0;

  virtual void item_added(const std::string& text, bool ticked) = 0;
  virtual void item_changed(int index, const std::string& text, bool ticked) = 0;
  virtual void item_removed(int index) = 0;
  virtual void speed_changed(int speed) = 0;  // tool tip of B_HLP_POS
  // An error message (error icon) that comes up above the button windows and waits for OK.
  virtual void show_error(const std::string& text) = 0;

  // Dialogs: nothing when cancelled.
  virtual std::optional<int32_t> choose_colour() = 0;
  virtual std::optional<ButtonFont> choose_font(const ButtonFont& preset) = 0;
  // The export file (default name "CONFIG", extension "BUT", in `directory`).
  virtual std::optional<std::string> choose_export_file(const std::string& directory) = 0;
  virtual std::optional<std::string> choose_import_file(const std::string& directory) = 0;
  virtual std::optional<std::string> ask_text(const std::string& prompt) = 0;
  virtual bool ask_yes_no(const std::string& question, const std::string& title) = 0;
};

}  // namespace tavrin
