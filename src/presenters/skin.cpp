#include "presenters/skin.h"

#include <algorithm>

#include "config_files/config_text.h"
#include "core/notation.h"

namespace tavrin {

namespace {

constexpr int kButtonFace = 15;  // the system colours of a hidden label
constexpr int kButtonText = 18;

bool is(const SkinControl& control, SkinType type, const char* name) {
  return control.type == type && control.name == name && !control.index;
}

}  // namespace

Skin::Skin(Application& app, SkinView& view, TraceLog& trace, MessageBox* messages)
    : app_(app), view_(view), trace_(trace), messages_(messages) {}

std::string Skin::path_of(const std::string& name) const {
  return app_.configuration().file_path(name);
}

std::vector<SkinControl> Skin::controls() const {
  std::vector<SkinControl> controls;
  for (const SkinTableRow& row : skin_table()) {
    const std::vector<int> elements = row.index ? std::vector<int>() : view_.elements(row.name);
    if (elements.empty()) {
      controls.push_back({row.type, row.name, row.index});
    } else {
      for (const int index : elements) controls.push_back({row.type, row.name, index});
    }
  }
  return controls;
}

// The built-in password lives in the hidden label AFF_PASSWORD, which only the settings hold.
std::optional<SkinLook> Skin::look_of(const SkinControl& control) const {
  if (is(control, SkinType::Label, "AFF_PASSWORD")) {
    SkinLook look;
    look.fore_colour = skin_system_colour(kButtonText);
    look.back_colour = skin_system_colour(kButtonFace);
    look.caption = app_.settings().get(&ProgramSection::caption_password);
    return look;
  }
  return view_.look(control);
}

void Skin::set_look_of(const SkinControl& control, SkinLook look) {
  std::vector<SkinField> fields = skin_type_info(control.type).fields;
  auto drop = [&fields](SkinField field) { std::erase(fields, field); };
  if (is(control, SkinType::Label, "AFF_PASSWORD")) {
    app_.settings().set(&ProgramSection::caption_password, look.caption);
    return;
  }
  if (is(control, SkinType::TextBox, "INP_PASS")) {
    // Its colour shows whether the configuration is open; and it is the only way in and out,
    // so no skin hides it.
    drop(SkinField::ForeColor);
    drop(SkinField::BackColor);
    drop(SkinField::Visible);
  }
  if (is(control, SkinType::Frame, "F_MAIN")) {
    replace_all(look.caption, kVersionPlaceholder, Application::kVersion);
    drop(SkinField::Visible);  // the tray decides when the window is shown
  }
  view_.set_look(control, look, fields);
}

void Skin::load_pictures(const SkinControl& control) {
  for (const SkinPicture picture : skin_type_info(control.type).pictures) {
    const std::string name = control.picture_file(picture);
    const std::optional<std::string> bytes = app_.configuration().read_file(path_of(name));
    if (!bytes) continue;
    if (view_.set_picture(control, picture, *bytes)) {
      pictures_[name] = *bytes;
    } else {
      trace_.write(name + " is not a picture", "SKIN:");
    }
  }
}

void Skin::write_pictures(const SkinControl& control) {
  FileSystem& files = app_.configuration().files();
  for (const SkinPicture picture : skin_type_info(control.type).pictures) {
    const std::string name = control.picture_file(picture);
    const auto shown = pictures_.find(name);
    if (shown != pictures_.end()) files.write(path_of(name), shown->second);
  }
}

void Skin::save() {
  app_.configuration().create_missing_pointer_files();

  std::map<SkinType, std::vector<std::string>> lines;
  for (const SkinControl& control : controls()) {
    std::optional<SkinLook> look = look_of(control);
    if (!look) continue;  // a control this window does not have
    // Every control is saved while FR_MAIN is shown.
    if (is(control, SkinType::Picture, "FR_MAIN")) look->visible = true;
    if (is(control, SkinType::Frame, "F_MAIN")) {
      replace_all(look->caption, Application::kVersion, kVersionPlaceholder);
    }
    write_pictures(control);
    lines[control.type].push_back(control.type == SkinType::Icon ? kIconLine
                                                                 : skin_line(control, *look));
  }

  write_text_files(lines);
  if (messages_ != nullptr) {
    messages_->show(saved_message(), "SAVE SKIN CONFIGURATION", MessageIcon::None);
  }
}

void Skin::write_text_files(std::map<SkinType, std::vector<std::string>>& lines) {
  FileSystem& files = app_.configuration().files();
  for (const SkinType type : rewritten_skin_types()) {
    const std::string path = path_of(skin_text_file(type));
    if (files.exists(path)) files.remove(path);
    if (!lines.contains(type)) continue;
    std::vector<std::string> file = {skin_type_info(type).header};
    file.insert(file.end(), lines[type].begin(), lines[type].end());
    if (!files.write(path, join_config_lines(file))) {
      trace_.write(skin_text_file(type) + " not written: " + files.error_text(), "SKIN:");
    }
  }
  // The icon's file is never rewritten: each save adds its line once more.
  std::vector<std::string>& icon = lines[SkinType::Icon];
  if (icon.empty()) return;
  const std::string icon_path = path_of(skin_text_file(SkinType::Icon));
  if (!files.exists(icon_path)) icon.insert(icon.begin(), skin_type_info(SkinType::Icon).header);
  files.append(icon_path, join_config_lines(icon));
}

std::string Skin::saved_message() const {
  const SettingsModel& settings = app_.settings();
  const std::string directory =
      settings.get(&ProgramSection::configuration_folder) + settings.get(&ProgramSection::instance);
  return std::string("CONFIGURATION IS SAVED !\r\n\r\n") + "Directory:  " + directory + "\\Skin" +
         kSkinName + "_*.*\r\n" +
         "Directory Configuration: " + app_.configuration().working_directory() +
         "/QXCFGDIR.TXT\r\n" + "Directory Configuration: " + "C:\\QXCFGDIR.TXT\r\n\r\n" +
         "*To re-load the configuration: close the software or type in the password field: "
         "LOAD_SKIN";
}

void Skin::apply() {
  Configuration& configuration = app_.configuration();
  FileSystem& files = configuration.files();
  configuration.read_pointer_files(configuration.working_directory());
  configuration.create_directories();

  std::map<SkinType, std::optional<std::vector<std::string>>> texts;
  for (const SkinControl& control : controls()) {
    if (!look_of(control)) continue;  // a control this window does not have
    if (!texts.contains(control.type)) {
      const std::optional<std::string> bytes =
          configuration.read_file(path_of(control.text_file()));
      texts[control.type] = bytes ? std::optional(split_config_lines(*bytes)) : std::nullopt;
    }
    const std::optional<std::vector<std::string>>& text = texts[control.type];
    const auto& pictures = skin_type_info(control.type).pictures;
    const bool has_picture = std::any_of(pictures.begin(), pictures.end(), [&](SkinPicture p) {
      return files.exists(path_of(control.picture_file(p)));
    });
    if (!text && !has_picture) continue;
    load_pictures(control);
    if (!text) continue;
    if (const auto line = find_skin_line(*text, control.record_name())) {
      set_look_of(control, read_skin_line(control.type, *line));
    }
  }
  view_.keep_reachable();
}

}  // namespace tavrin
