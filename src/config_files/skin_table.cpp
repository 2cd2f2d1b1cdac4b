/*
 * Describes each skin control type: its name, the header line of its text file, the fields a line
 * holds and the pictures it can have. It also lists the controls a skin covers. The type table is
 * built once, on first use; skin_type_info looks types up in it, and SkinControl derives control,
 * record and file names from a type and an optional element index. skin_line reads and writes
 * fields in the order given here.
 */
#include "config_files/skin_table.h"

#include <map>

namespace tavrin {

namespace {

using F = SkinField;
using P = SkinPicture;

// Colours, then position and size: the common start of most field lists; Picture, Button and
// URLLink leave part of it out.
const std::vector<SkinField> kColoursGeometry = {F::ForeColor, F::BackColor, F::Left,
                                                 F::Top,       F::Width,     F::Height};

// Takes the list by value and returns that copy with the extra fields appended.
std::vector<SkinField> with(std::vector<SkinField> fields, std::initializer_list<SkinField> more) {
  fields.insert(fields.end(), more);
  return fields;
}

// A function-local static, so the map is built on the first call and only once.
const std::map<SkinType, SkinTypeInfo>& types() {
  static const std::map<SkinType, SkinTypeInfo> kTypes = [] {
    // The header strings are kept as written; the field lists, not these headers, decide what
    // skin_line reads and writes.
    const char* const label_header =
        "'Name,ForeColor,BackColor,PositionLeft,PositionTop,Width,Height,TooTipText,Caption,"
        "Visible";
    const char* const box_header =
        "'Name,ForeColor,BackColor,PositionLeft,PositionTop,Width,Height,TooTipText,Visible";
    const char* const picture_header =
        "'Name,PositionLeft,PositionTop,Width,Height,TooTipText,Visible";
    const auto label_fields = with(kColoursGeometry, {F::ToolTip, F::Caption, F::Visible});
    const auto box_fields = with(kColoursGeometry, {F::ToolTip, F::Visible});
    std::map<SkinType, SkinTypeInfo> map;
    // CheckBox and OptionButton share the label's header and fields, and TextBox and ListBox share
    // the box's. Icon has no fields, only an .ICO picture.
    const SkinTypeInfo all[] = {
        {SkinType::Picture,
         "Picture",
         picture_header,
         {F::Left, F::Top, F::Width, F::Height, F::ToolTip, F::Visible},
         {P::Picture}},
        {SkinType::Label, "Label", label_header, label_fields, {}},
        {SkinType::TextBox, "TextBox", box_header, box_fields, {}},
        {SkinType::Frame,
         "Frame",
         "'Name,ForeColor,BackColor,PositionLeft,PositionTop,Width,Height,Caption,Visible",
         with(kColoursGeometry, {F::Caption, F::Visible}),
         {}},
        {SkinType::ListBox, "ListBox", box_header, box_fields, {}},
        {SkinType::Button,
         "Button",
         "'Name,BackColor,PositionLeft,PositionTop,Width,Height,TooTipText,Caption,Visible",
         {F::BackColor, F::Left, F::Top, F::Width, F::Height, F::ToolTip, F::Caption, F::Visible},
         {P::Picture, P::Pressed}},
        {SkinType::CheckBox, "CheckBox", label_header, label_fields, {P::Picture}},
        {SkinType::OptionButton, "OptionButton", label_header, label_fields, {}},
        {SkinType::URLLink,
         "URLLink",
         "'Name,PositionLeft,PositionTop,Width,Height,TooTipText,URL,Text,Visible",
         {F::Left, F::Top, F::Width, F::Height, F::ToolTip, F::Url, F::Caption, F::Visible},
         {}},
        {SkinType::SystemTrayIcon,
         "SystemTrayIcon",
         "'Name,SystemTrayIconToolTipText",
         {F::Caption},
         {}},
        {SkinType::Icon, "Icon", picture_header, {}, {P::Icon}},
    };
    // emplace keeps the first entry for a type, so a repeated type in the list would be dropped.
    for (const SkinTypeInfo& info : all) map.emplace(info.type, info);
    return map;
  }();
  return kTypes;
}

}  // namespace

// at throws std::out_of_range for a type missing from the table.
const SkinTypeInfo& skin_type_info(SkinType type) { return types().at(type); }

// Every type except Icon, whose look has no fields.
std::vector<SkinType> rewritten_skin_types() {
  return {SkinType::Picture, SkinType::Label,         SkinType::TextBox,  SkinType::Frame,
          SkinType::ListBox, SkinType::Button,        SkinType::CheckBox, SkinType::OptionButton,
          SkinType::URLLink, SkinType::SystemTrayIcon};
}

// SW_OUTPUT with index 2 gives SW_OUTPUT(2), the name the settings catalogue uses.
std::string SkinControl::control_name() const {
  return index ? name + "(" + std::to_string(*index) + ")" : name;
}

// A Button named B_OK_DIALOG with index 3 gives Skin_Button_B_OK_DIALOG_3.
std::string SkinControl::record_name() const {
  std::string record = std::string("Skin_") + skin_type_info(type).name + "_" + name;
  if (index) record += "_" + std::to_string(*index);
  return record;
}

// One text file per type: for Label it is "Skin", kSkinName, then "_Label_CFG.TXT".
std::string skin_text_file(SkinType type) {
  return std::string("Skin") + kSkinName + "_" + skin_type_info(type).name + "_CFG.TXT";
}

std::string SkinControl::text_file() const { return skin_text_file(type); }

// The pressed picture replaces the first _Button_ with _ButtonDown_: Skin_Button_B_SAVE gives
// Skin_ButtonDown_B_SAVE.BMP.
std::string SkinControl::picture_file(SkinPicture picture) const {
  const std::string record = record_name();
  switch (picture) {
    case SkinPicture::Picture:
      return record + ".BMP";
    case SkinPicture::Pressed: {
      const std::string button = "_Button_";
      const size_t at = record.find(button);
      return record.substr(0, at) + "_ButtonDown_" + record.substr(at + button.size()) + ".BMP";
    }
    case SkinPicture::Icon:
      return record + ".ICO";
  }
  return std::string();
}

// Built once, like the type table. Rows keep the order they are added in, and each element of an
// indexed control gets a row of its own carrying its index.
const std::vector<SkinTableRow>& skin_table() {
  static const std::vector<SkinTableRow> kTable = [] {
    std::vector<SkinTableRow> table;
    auto* const rows = &table;
    auto add = [rows](SkinType type, std::initializer_list<const char*> names) {
      for (const char* name : names) rows->push_back({type, name, std::nullopt});
    };
    auto add_elements = [rows](SkinType type, const char* name, int first, int last) {
      for (int i = first; i <= last; ++i) rows->push_back({type, name, i});
    };
    add(SkinType::Picture, {"IMG_ADD_BUTTON", "IMG_EDIT_BUTTON", "FR_MAIN", "B_ABOUT_ME",
                            "FLECHE_SERIAL", "PIC_FILE_IN", "FLECHE_TCP", "PIC_MANUAL", "B_UPDATE",
                            "IMG_WIN", "PIC_GEAR_ani", "B_HELP_SERIAL", "VSP_CFG", "Picture1",
                            "PIC_FLECHES", "B_HLP", "B_HELP_PREF_SUF", "SW_OUTPUT_PIC"});
    add(SkinType::Button,
        {"B_SAVE", "B_INIT_SERIAL", "B_CTS_DSR", "B_FILE_CHOSE", "B_TEST_SEND", "B_ADD", "B_DEL",
         "B_ADD_REMOVE_CAR", "B_DEL_REMOVE_CAR", "B_IP_RESET", "B_MIN"});
    // Six dialog buttons, elements 0 to 5.
    add_elements(SkinType::Button, "B_OK_DIALOG", 0, 5);
    add_elements(SkinType::CheckBox, "SW_OUTPUT", 0, 3);
    add(SkinType::CheckBox, {"SW_UPPER", "SW_API_KB", "SW_DTR", "SW_RTS"});
    add_elements(SkinType::OptionButton, "SW_KB_TYPE", 0, 1);
    add_elements(SkinType::OptionButton, "SW_IP_CL_SE", 0, 1);
    add(SkinType::TextBox,
        {"INP_PASS", "INP_COMMPORT", "INP_FILE_DIR", "INP_PASS_CH", "INP_INPUT", "INP_OUTPUT",
         "INP_PREFIX", "INP_SUFFIX", "INP_REMOVE_CAR", "INP_IP_TCP", "INP_IP_PORT", "INP_TCP_ETX",
         "INP_TARGET_WIN", "INP_CHAR_DELAY", "INP_INIT_DELAY"});
    add(SkinType::URLLink, {"URL_SUPPORT", "URLLink1", "URLLink3", "LNK_MANUAL"});
    // F_MAIN appears under SystemTrayIcon, Frame and Icon; each type gives it a different record
    // name, so its rows do not collide.
    add(SkinType::SystemTrayIcon, {"F_MAIN"});
    add(SkinType::Frame, {"F_MAIN", "Frame1", "Frame2"});
    add(SkinType::ListBox, {"LST_HANDSHAKING"});
    add_elements(SkinType::ListBox, "LST_TOUCHES", 0, 1);
    add(SkinType::ListBox, {"LST_DEBUG", "LST_REMOVE_CAR"});
    add(SkinType::Label,
        {"AFF_FILE_STATUS", "AFF_TCP_STATUS", "AFF_PASSWORD", "FR_FILE", "Label1"});
    add(SkinType::Icon, {"F_MAIN"});
    return table;
  }();
  return kTable;
}

}  // namespace tavrin
