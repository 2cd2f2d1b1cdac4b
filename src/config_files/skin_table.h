#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavrin {

// The skin's name, part of its text file names.
inline constexpr const char* kSkinName = "Main";

// The kinds of control a skin records, each in its own text file.
enum class SkinType {
  Picture,
  Label,
  TextBox,
  Frame,
  ListBox,
  Button,
  CheckBox,
  OptionButton,
  URLLink,
  SystemTrayIcon,
  Icon
};

// The properties a skin line holds, in the order of the type's fields.
enum class SkinField {
  ForeColor,
  BackColor,
  Left,
  Top,
  Width,
  Height,
  ToolTip,
  Caption,
  Visible,
  Url
};

// The pictures a control of a type has: its picture, a button's pressed-state
// picture, the window's icon.
enum class SkinPicture { Picture, Pressed, Icon };

struct SkinTypeInfo {
  SkinType type;
  const char* name;    // "Button": SkinMain_Button_CFG.TXT, Skin_Button_B_SAVE
  const char* header;  // the file's first line
  std::vector<SkinField> fields;
  std::vector<SkinPicture> pictures;
};

const SkinTypeInfo& skin_type_info(SkinType type);
// The text file of a type: "SkinMain_Button_CFG.TXT".
std::string skin_text_file(SkinType type);
// The ten types whose text files each save writes anew (every type but Icon).
std::vector<SkinType> rewritten_skin_types();

// One control of the skin: its type, its name and, for an element of a
// control array, its index.
struct SkinControl {
  SkinType type;
  std::string name;  // "SW_OUTPUT", "F_MAIN" for the window itself
  std::optional<int> index;

  // The name the window knows it by: "SW_OUTPUT(0)", "B_SAVE".
  std::string control_name() const;
  // "Skin_CheckBox_SW_OUTPUT_0"
  std::string record_name() const;
  // The text file of its type: "SkinMain_CheckBox_CFG.TXT".
  std::string text_file() const;
  // Its picture file of that kind, or empty when its type has none.
  std::string picture_file(SkinPicture picture) const;
  bool operator==(const SkinControl&) const = default;
};

// A row of the table of skinned controls: a name without an index stands for
// every element of the window's array of that name, or for the single control.
struct SkinTableRow {
  SkinType type;
  const char* name;
  std::optional<int> index;
};

// Every skinned control in the order a save writes and an apply reads them.
const std::vector<SkinTableRow>& skin_table();

}  // namespace tavrin
