#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "buttons/button_record.h"

namespace tavrin {

// How a button window is laid out: the face alone (use mode), the face with
// the number frame and the edit switch (edit mode, panel closed), or with the
// edit panel below (edit mode, edit switch on).
enum class ButtonLayout { Use, Edit, EditPanel };

// What a button window shows. The Qt widget implements it and forwards the
// user's actions to its ButtonWindow. Positions and sizes are in twips.
class ButtonWindowView {
 public:
  virtual ~ButtonWindowView() = default;
  // The record's values into the edit panel's fields and the face.
  virtual void show_record(const ButtonRecord& record) = 0;
  virtual void set_face_text(const std::string& text) = 0;  // caption of B_ACTION
  virtual void set_face_colour(int32_t colour) = 0;
  virtual void set_face_font(const ButtonFont& font) = 0;
  virtual void set_face_size(int width, int height) = 0;
  virtual void set_face_enabled(bool enabled) = 0;
  virtual void set_number(int number) = 0;  // AFF_B_NO
  virtual void lay_out(ButtonLayout layout, bool number_shown) = 0;
  // Places the window, kept where it stays reachable on a screen.
  virtual void move_to(int left, int top) = 0;
  virtual void set_visible(bool visible) = 0;
  // The window titles the button is shown by: buttons of one rule are shown and hidden
  // together, which the view may use to change them at once.
  virtual void set_title_rule(const std::string& titles) = 0;
  // Whether the window system shows the window (or is about to, just after a show).
  virtual bool on_screen() const = 0;
  virtual void raise_topmost() = 0;

  virtual bool load_picture(const std::string& path) = 0;  // face picture from a file
  virtual bool paste_picture() = 0;                        // the clipboard's bitmap
  virtual bool save_picture(const std::string& path) = 0;  // face picture into a file
  virtual void clear_picture() = 0;
  virtual bool has_picture() const = 0;

  // Dialogs: nothing when cancelled.
  virtual std::optional<int32_t> choose_colour(int32_t current) = 0;
  virtual std::optional<ButtonFont> choose_font(const ButtonFont& current) = 0;
  virtual std::optional<std::string> choose_picture_file() = 0;
  virtual void show_message(const std::string& text, const std::string& title) = 0;
};

}  // namespace tavrin
