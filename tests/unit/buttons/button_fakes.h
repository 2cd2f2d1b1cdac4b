/*
 * Test doubles for the button window view and the button panel view. Each override stores its
 * arguments in a public field or bumps a counter. Each dialog returns a value the test set
 * beforehand, so panel and window code can be driven and checked without a real window.
 * FakeButtonView reads and writes pictures only through an optional FakeFileSystem.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "buttons/button_panel.h"
#include "fake_file_system.h"
#include "virtual_event_loop.h"

namespace tavrin::testing {

// A button window's view that remembers what it was told.
class FakeButtonView : public ButtonWindowView {
 public:
  void show_record(const ButtonRecord& record) override { fields = record; }
  void set_face_text(const std::string& text) override { face_text = text; }
  void set_face_colour(int32_t colour) override { face_colour = colour; }
  void set_face_font(const ButtonFont& font) override { face_font = font; }
  void set_face_size(int width, int height) override { face_size = {width, height}; }
  void set_face_enabled(bool enabled) override { face_enabled = enabled; }
  void set_number(int n) override { number = n; }
  // layouts counts every layout pass, so a test can tell whether a change laid the face out again.
  void lay_out(ButtonLayout l, bool numbers) override {
    layout = l;
    number_shown = numbers;
    ++layouts;
  }
  void move_to(int left, int top) override { position = {left, top}; }
  void set_visible(bool v) override { visible = v; }
  void set_title_rule(const std::string& titles) override { title_rule = titles; }
  // Being on screen simply mirrors the last set_visible call.
  bool on_screen() const override { return visible; }
  void raise_topmost() override { ++raised; }
  // Fails when no file system is attached or the path cannot be read; otherwise the file's bytes
  // become the picture.
  bool load_picture(const std::string& path) override {
    if (!files || !files->read(path)) return false;
    picture = *files->read(path);
    return true;
  }
  bool paste_picture() override { return false; }
  // Needs both a file system and a picture; an empty picture writes nothing and returns false.
  bool save_picture(const std::string& path) override {
    return files && !picture.empty() && files->write(path, picture);
  }
  void clear_picture() override { picture.clear(); }
  bool has_picture() const override { return !picture.empty(); }
  // Returns chosen_colour whatever colour was offered; left empty, the dialog gives no colour.
  std::optional<int32_t> choose_colour(int32_t) override { return chosen_colour; }
  std::optional<ButtonFont> choose_font(const ButtonFont&) override { return std::nullopt; }
  std::optional<std::string> choose_picture_file() override { return std::nullopt; }
  // Only the last message text is kept, and the title is ignored.
  void show_message(const std::string& text, const std::string&) override { message = text; }

  // Left null, every picture load and save fails.
  FakeFileSystem* files = nullptr;
  ButtonRecord fields;
  std::string face_text;
  int32_t face_colour = 0;
  ButtonFont face_font;
  std::pair<int, int> face_size;
  bool face_enabled = true;
  // Stays -1 until set_number is called, so a number of 0 shows that the call happened.
  int number = -1;
  ButtonLayout layout = ButtonLayout::Use;
  bool number_shown = false;
  int layouts = 0;
  std::pair<int, int> position;
  bool visible = false;
  std::string title_rule;
  int raised = 0;
  std::string picture;
  std::optional<int32_t> chosen_colour;
  std::string message;
};

// Mirrors the panel's list in items, and answers each dialog from the field of the same purpose.
class FakePanelView : public ButtonPanelView {
 public:
  bool panel_visible() const override { return visible; }
  void show_panel() override { visible = true; }
  void hide_panel() override { visible = false; }
  // Bringing the panel to the top also makes it visible.
  void make_topmost() override {
    visible = true;
    ++topmost;
  }
  void item_added(const std::string& text, bool ticked) override {
    items.push_back({text, ticked});
  }
  // at throws std::out_of_range for an index not in items, which fails the test.
  void item_changed(int index, const std::string& text, bool ticked) override {
    items.at(index) = {text, ticked};
  }
  void item_removed(int index) override { items.erase(items.begin() + index); }
  void speed_changed(int s) override { speed = s; }
  void show_error(const std::string& text) override { errors.push_back(text); }
  std::optional<int32_t> choose_colour() override { return colour; }
  std::optional<ButtonFont> choose_font(const ButtonFont&) override { return font; }
  // Export and import both answer from file; an empty optional stands for a cancelled dialog.
  std::optional<std::string> choose_export_file(const std::string&) override { return file; }
  std::optional<std::string> choose_import_file(const std::string&) override { return file; }
  std::optional<std::string> ask_text(const std::string&) override { return answer; }
  // Counts each question and returns the preset yes, which stays false unless a test sets it.
  bool ask_yes_no(const std::string&, const std::string&) override {
    ++yes_no_asked;
    return yes;
  }

  bool visible = false;
  int topmost = 0;
  std::vector<ButtonPanel::Item> items;
  // Stays 100 until speed_changed reports another speed.
  int speed = 100;
  std::vector<std::string> errors;
  std::optional<int32_t> colour;
  std::optional<ButtonFont> font;
  std::optional<std::string> file;
  std::optional<std::string> answer;
  bool yes = false;
  int yes_no_asked = 0;
};

}  // namespace tavrin::testing
