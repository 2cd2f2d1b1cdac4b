#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "config_files/skin_line.h"
#include "config_files/skin_table.h"
#include "core/trace_log.h"
#include "platform/message_box.h"

namespace tavrin {

// What a skin asks of the window's controls, found by their control names.
class SkinView {
 public:
  virtual ~SkinView() = default;
  // The indices of the window's control array of that name, in order; empty
  // when the window has no such array.
  virtual std::vector<int> elements(const std::string& name) const = 0;
  // What the control shows; nothing when the window does not have it.
  virtual std::optional<SkinLook> look(const SkinControl& control) const = 0;
  // Sets the listed properties; one the control cannot take is skipped.
  virtual void set_look(const SkinControl& control, const SkinLook& look,
                        const std::vector<SkinField>& fields) = 0;
  // Shows the bytes of a picture file; false when they are no picture.
  virtual bool set_picture(const SkinControl& control, SkinPicture picture,
                           const std::string& bytes) = 0;
  // After an apply: the window can be reached on a screen and its password field used.
  virtual void keep_reachable() = 0;
};

// The look of the main window kept in text and picture files of the
// configuration directory: saved by the operator word SAVE_SKIN, applied at
// start-up and by LOAD_SKIN. Editing the files is how a distributor rebrands
// or rearranges the window.
class Skin {
 public:
  static constexpr const char* kVersionPlaceholder = "[VERSION]";
  static constexpr const char* kIconLine = "*** NOT USED ***";

  Skin(Application& app, SkinView& view, TraceLog& trace, MessageBox* messages);

  void save();
  void apply();

 private:
  std::vector<SkinControl> controls() const;
  std::optional<SkinLook> look_of(const SkinControl& control) const;
  void set_look_of(const SkinControl& control, SkinLook look);
  void load_pictures(const SkinControl& control);
  void write_pictures(const SkinControl& control);
  std::string path_of(const std::string& name) const;
  void write_text_files(std::map<SkinType, std::vector<std::string>>& lines);
  std::string saved_message() const;

  Application& app_;
  SkinView& view_;
  TraceLog& trace_;
  MessageBox* messages_;
  // The bytes of every picture file a control shows, by file name, written back as they came.
  std::map<std::string, std::string> pictures_;
};

}  // namespace tavrin
