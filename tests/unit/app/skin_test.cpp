/*
 * Checks the skin presenter, which saves the look of each window control as one comma-separated
 * line in a text file per control type, and saves pictures beside those files. It can then apply
 * them back to the window. The fake view holds looks by "type name" key, the element lists of
 * control arrays, and the pictures it accepts. It copies onto a control only the fields the
 * presenter names. The fixture fills a window with a few controls and builds the application on a
 * fake drive, so files land in /drive/Velmora.CFG. Further cases read single lines, colour codes,
 * and record and file names.
 */
#include "presenters/skin.h"

#include <gtest/gtest.h>

#include "config_files/config_text.h"
#include "core/line_core.h"
#include "fake_file_system.h"
#include "recording_message_box.h"
#include "recording_password_host.h"
#include "virtual_event_loop.h"

namespace tavrin {
namespace {

using testing::FakeFileSystem;

const std::string kRoot = "/drive";
const std::string kDir = "/drive/Velmora.CFG";
const std::string kWork = "/work";
const std::string kBitmap = "BM a picture";

// The window's controls by control name; bytes starting with "BM" are pictures.
class FakeSkinView : public SkinView {
 public:
  // An array the window lacks has no elements.
  std::vector<int> elements(const std::string& name) const override {
    const auto found = arrays.find(name);
    return found == arrays.end() ? std::vector<int>() : found->second;
  }
  // A control not in the map reads as absent.
  std::optional<SkinLook> look(const SkinControl& control) const override {
    const auto found = controls.find(key(control));
    if (found == controls.end()) return std::nullopt;
    return found->second;
  }
  void set_look(const SkinControl& control, const SkinLook& look,
                const std::vector<SkinField>& fields) override {
    // map::at throws for a control never put in controls, so setting a look on one fails loudly.
    SkinLook& shown = controls.at(key(control));
    // Only the named fields are copied; the rest keep their live values.
    for (const SkinField field : fields) {
      switch (field) {
        case SkinField::ForeColor:
          shown.fore_colour = look.fore_colour;
          break;
        case SkinField::BackColor:
          shown.back_colour = look.back_colour;
          break;
        case SkinField::Left:
          shown.left = look.left;
          break;
        case SkinField::Top:
          shown.top = look.top;
          break;
        case SkinField::Width:
          shown.width = look.width;
          break;
        case SkinField::Height:
          shown.height = look.height;
          break;
        case SkinField::ToolTip:
          shown.tool_tip = look.tool_tip;
          break;
        case SkinField::Caption:
          shown.caption = look.caption;
          break;
        case SkinField::Visible:
          shown.visible = look.visible;
          break;
        case SkinField::Url:
          shown.url = look.url;
          break;
      }
    }
  }
  bool set_picture(const SkinControl& control, SkinPicture picture,
                   const std::string& bytes) override {
    // Only bytes starting with BM are taken; anything else is refused with false.
    if (!bytes.starts_with("BM")) return false;
    // A pressed picture is kept beside the plain one, under the key plus " pressed".
    pictures[key(control) + (picture == SkinPicture::Pressed ? " pressed" : "")] = bytes;
    return true;
  }
  void keep_reachable() override { ++reachable_checks; }

  static std::string key(const SkinControl& control) {
    // For example "Picture SW_OUTPUT_PIC(2)": the type's name, a blank, and the control name with
    // any index in brackets.
    return std::string(skin_type_info(control.type).name) + " " + control.control_name();
  }

  std::map<std::string, SkinLook> controls;
  std::map<std::string, std::vector<int>> arrays;
  std::map<std::string, std::string> pictures;
  int reachable_checks = 0;
};

// A default look whose fore and back colours are system colours 18 and 15; once saved they read
// -2147483630 and -2147483633.
SkinLook label(const std::string& caption, int64_t left = 120, int64_t top = 90) {
  SkinLook look;
  look.fore_colour = skin_system_colour(18);
  look.back_colour = skin_system_colour(15);
  look.left = left;
  look.top = top;
  look.width = 1500;
  look.height = 330;
  look.tool_tip = "tip";
  look.caption = caption;
  look.visible = true;
  return look;
}

class SkinTest : public ::testing::Test {
 protected:
  SkinTest() {
    files.directories.insert(kRoot);
    files.directories.insert(kWork);
    view.controls["TextBox INP_PASS"] = label("");
    view.controls["Button B_SAVE"] = label("Save Configuration", 3450, 60);
    view.controls["CheckBox SW_DTR"] = label("DTR");
    view.controls["Label FR_FILE"] = label("Bauds,Parity");
    view.controls["Picture FR_MAIN"] = label("");
    view.controls["Picture SW_OUTPUT_PIC(0)"] = label("");
    view.controls["Picture SW_OUTPUT_PIC(2)"] = label("");
    // The array has elements 0 and 2 only, so there is no element 1.
    view.arrays["SW_OUTPUT_PIC"] = {0, 2};
    SkinLook window = label("Tavrin Serial/File/TCP Port and Keyboard V7.0K", 1500, 1500);
    window.width = 11655;
    view.controls["Frame F_MAIN"] = window;
    view.controls["SystemTrayIcon F_MAIN"] = label("Tavrin tip");
    view.controls["Icon F_MAIN"] = SkinLook();
    // No pointer file exists under kWork; save creates it later.
    app.configuration().read_pointer_files(kWork);
    app.configuration().create_directories();
  }

  void put(const std::string& name, const std::vector<std::string>& lines) {
    // Writes the lines joined as configuration text.
    files.put(kDir + "/" + name, join_config_lines(lines));
  }
  std::vector<std::string> lines_of(const std::string& name) const {
    // A missing file reads as no lines.
    return split_config_lines(files.read(kDir + "/" + name).value_or(""));
  }
  // The line of a record in its type's file, or empty.
  std::string line_of(const std::string& file, const std::string& record) const {
    return find_skin_line(lines_of(file), record).value_or("");
  }

  testing::VirtualEventLoop loop;
  LineCore core{loop};
  KeyboardSettings keyboard;
  FakeFileSystem files;
  testing::RecordingMessageBox messages;
  Application app{core, keyboard, files, DrivePaths(kRoot), &messages};
  FakeSkinView view;
  // Built last, from the application, view, trace and messages above it.
  Skin skin{app, view, core.trace, &messages};
};

TEST_F(SkinTest, SaveWritesOneLinePerControlWithItsTypesHeaderAndFields) {
  skin.save();
  // Button lines carry no fore colour, and each field, the last one too, is followed by a comma.
  EXPECT_EQ(lines_of("SkinMain_Button_CFG.TXT"),
            (std::vector<std::string>{
                "'Name,BackColor,PositionLeft,PositionTop,Width,Height,TooTipText,Caption,Visible",
                "Skin_Button_B_SAVE,-2147483633,3450,60,1500,330,tip,Save Configuration,True,"}));
  // A check box line has both colours, fore first.
  EXPECT_EQ(line_of("SkinMain_CheckBox_CFG.TXT", "Skin_CheckBox_SW_DTR"),
            "Skin_CheckBox_SW_DTR,-2147483630,-2147483633,120,90,1500,330,tip,DTR,True,");
  // Array element 2 gets _2 in its record name.
  EXPECT_EQ(line_of("SkinMain_Picture_CFG.TXT", "Skin_Picture_SW_OUTPUT_PIC_2"),
            "Skin_Picture_SW_OUTPUT_PIC_2,120,90,1500,330,tip,True,");
  EXPECT_EQ(line_of("SkinMain_SystemTrayIcon_CFG.TXT", "Skin_SystemTrayIcon_F_MAIN"),
            "Skin_SystemTrayIcon_F_MAIN,Tavrin tip,");
  // The icon file holds its header and a NOT USED line, but no record.
  EXPECT_EQ(
      lines_of("SkinMain_Icon_CFG.TXT"),
      (std::vector<std::string>{"'Name,PositionLeft,PositionTop,Width,Height,TooTipText,Visible",
                                "*** NOT USED ***"}));
  // Nothing comes before the header in the file.
  EXPECT_EQ(files.read(kDir + "/SkinMain_Button_CFG.TXT")->substr(0, 5), "'Name");
  EXPECT_FALSE(files.exists(kDir + "/SkinMain_URLLink_CFG.TXT")) << "the window has no link";
}

TEST_F(SkinTest, TheTitleIsStoredWithTheVersionPlaceholderAndShownWithTheVersion) {
  skin.save();
  const std::string line = line_of("SkinMain_Frame_CFG.TXT", "Skin_Frame_F_MAIN");
  // The version text in the caption is saved as the [VERSION] placeholder.
  EXPECT_NE(line.find(",Tavrin Serial/File/TCP Port and Keyboard [VERSION],"), std::string::npos)
      << line;
  // Frame fields: the two colours, left, top, width, height, caption and visible, with no tip.
  put("SkinMain_Frame_CFG.TXT",
      {"header", "Skin_Frame_F_MAIN,0,0,1500,1500,9000,3000,Acme Wedge [VERSION],False,"});
  skin.apply();
  const SkinLook& window = view.controls["Frame F_MAIN"];
  EXPECT_EQ(window.caption, std::string("Acme Wedge ") + Application::kVersion);
  EXPECT_EQ(window.width, 9000);
  EXPECT_TRUE(window.visible) << "the tray decides when the window is shown";
}

TEST_F(SkinTest, ACaptionsCommaIsWrittenAsCode241AndComesBackAfterApplying) {
  skin.save();
  const std::string line = line_of("SkinMain_Label_CFG.TXT", "Skin_Label_FR_FILE");
  // Fields are split at commas, so a comma in a caption is saved as the byte 0xF1.
  EXPECT_NE(line.find(",Bauds\xF1Parity,"), std::string::npos) << line;
  EXPECT_EQ(view.controls["Label FR_FILE"].caption, "Bauds,Parity") << "the live caption keeps it";
  view.controls["Label FR_FILE"].caption = "changed";
  skin.apply();
  // Apply turns 0xF1 back into a comma.
  EXPECT_EQ(view.controls["Label FR_FILE"].caption, "Bauds,Parity");
}

TEST_F(SkinTest, SavingTwiceLeavesOneLinePerControlAndTheIconFileGrows) {
  skin.save();
  const auto first = lines_of("SkinMain_Picture_CFG.TXT");
  skin.save();
  // The second save replaces each record line instead of adding one.
  EXPECT_EQ(lines_of("SkinMain_Picture_CFG.TXT"), first);
  EXPECT_EQ(first.size(), 4u);  // the header, FR_MAIN and two direction switches
  // The icon file gains one NOT USED line per save, so it has three lines after two saves.
  EXPECT_EQ(lines_of("SkinMain_Icon_CFG.TXT").size(), 3u);
}

TEST_F(SkinTest, SaveCreatesTheMissingPointerFilesAndConfirms) {
  files.put("/drive/qxcfgdir.txt", "C:\\Elsewhere\r\n");
  skin.save();
  EXPECT_EQ(files.read("/drive/qxcfgdir.txt"), "C:\\Elsewhere\r\n") << "an existing one is kept";
  // The missing pointer file under kWork is written with the configuration folder's path.
  EXPECT_EQ(files.read("/work/QXCFGDIR.TXT"), "C:\\Velmora.CFG\r\n");
  ASSERT_EQ(messages.shown.size(), 1u);
  // The message box records the title, SAVE SKIN CONFIGURATION, ahead of the message.
  EXPECT_EQ(messages.shown[0],
            "SAVE SKIN CONFIGURATION: CONFIGURATION IS SAVED !\r\n\r\n"
            "Directory:  C:\\Velmora.CFG\\SkinMain_*.*\r\n"
            "Directory Configuration: /work/QXCFGDIR.TXT\r\n"
            "Directory Configuration: C:\\QXCFGDIR.TXT\r\n\r\n"
            "*To re-load the configuration: close the software or type in the password field: "
            "LOAD_SKIN");
}

TEST_F(SkinTest, APictureWithoutItsLineIsStillLoadedAndWrittenBackAsItCame) {
  // Only a header, so B_SAVE has no line.
  put("SkinMain_Button_CFG.TXT", {"header"});
  files.put(kDir + "/Skin_Button_B_SAVE.BMP", kBitmap);
  // The picture is found under a lower-case name too; the pressed picture uses the ButtonDown
  // prefix.
  files.put(kDir + "/skin_buttondown_b_save.bmp", kBitmap + " pressed");
  const SkinLook before = view.controls["Button B_SAVE"];
  skin.apply();
  EXPECT_EQ(view.pictures["Button B_SAVE"], kBitmap);
  EXPECT_EQ(view.pictures["Button B_SAVE pressed"], kBitmap + " pressed");
  EXPECT_EQ(view.controls["Button B_SAVE"], before) << "no line: the properties stay";

  files.remove(kDir + "/Skin_Button_B_SAVE.BMP");
  // Save writes back the bytes the pictures were loaded with, so the removed file returns
  // unchanged.
  skin.save();
  EXPECT_EQ(files.read(kDir + "/Skin_Button_B_SAVE.BMP"), kBitmap);
  EXPECT_EQ(files.read(kDir + "/skin_buttondown_b_save.bmp"), kBitmap + " pressed");
}

TEST_F(SkinTest, AFileThatIsNotAPictureIsSkippedAndTraced) {
  files.put(kDir + "/Skin_Picture_FR_MAIN.BMP", "not a picture");
  skin.apply();
  // The view refused the bytes, so no picture was set.
  EXPECT_TRUE(view.pictures.empty());
  ASSERT_FALSE(core.trace.lines().empty());
  EXPECT_NE(core.trace.lines().back().find("Skin_Picture_FR_MAIN.BMP is not a picture"),
            std::string::npos);
  skin.save();
  EXPECT_EQ(files.read(kDir + "/Skin_Picture_FR_MAIN.BMP"), "not a picture") << "left alone";
}

TEST_F(SkinTest, AnotherCaptionOfTheHiddenPasswordLabelChangesTheBuiltInPassword) {
  skin.save();
  // The label is not among the view's controls, yet its line is saved, hidden, with the built-in
  // password as its caption.
  EXPECT_NE(line_of("SkinMain_Label_CFG.TXT", "Skin_Label_AFF_PASSWORD")
                .find(",open.settings.panel.ok,False,"),
            std::string::npos);
  // Label fields: the two colours, left, top, width, height, tip, caption and visible; here the
  // tip is empty.
  put("SkinMain_Label_CFG.TXT",
      {"header", "Skin_Label_AFF_PASSWORD,0,0,0,0,0,0,,acme.secret,False,"});
  skin.apply();
  EXPECT_EQ(app.settings().get(&ProgramSection::caption_password), "acme.secret");
}

TEST_F(SkinTest, ThePasswordFieldNeverTakesColoursNorIsHidden) {
  // Text box fields: the two colours, left, top, width, height, tip and visible.
  put("SkinMain_TextBox_CFG.TXT",
      {"header", "Skin_TextBox_INP_PASS,255,255,300,200,900,400,,False,"});
  skin.apply();
  const SkinLook& field = view.controls["TextBox INP_PASS"];
  EXPECT_EQ(field.left, 300);
  EXPECT_EQ(field.width, 900);
  // The password field takes position and size from its line, but not colours or the visible
  // field.
  EXPECT_EQ(field.back_colour, skin_system_colour(15));
  EXPECT_TRUE(field.visible);
}

TEST_F(SkinTest, TheTrayTipAndTheElementsOfArraysAreApplied) {
  // The 0xF1 in the tray tip comes back as a comma.
  put("SkinMain_SystemTrayIcon_CFG.TXT",
      {"header", "Skin_SystemTrayIcon_F_MAIN,Acme\xF1 scanner,"});
  // Element 1 has a line, but the window has no such element, so it is skipped.
  put("SkinMain_Picture_CFG.TXT", {"header", "Skin_Picture_SW_OUTPUT_PIC_2,10,20,30,40,two,False,",
                                   "Skin_Picture_SW_OUTPUT_PIC_1,1,1,1,1,none,False,"});
  skin.apply();
  EXPECT_EQ(view.controls["SystemTrayIcon F_MAIN"].caption, "Acme, scanner");
  EXPECT_EQ(view.controls["Picture SW_OUTPUT_PIC(2)"].tool_tip, "two");
  EXPECT_FALSE(view.controls["Picture SW_OUTPUT_PIC(2)"].visible);
  EXPECT_TRUE(view.controls["Picture SW_OUTPUT_PIC(0)"].visible);
  EXPECT_FALSE(view.controls.contains("Picture SW_OUTPUT_PIC(1)"));
  // keep_reachable is asked for once during the apply.
  EXPECT_EQ(view.reachable_checks, 1);
}

TEST_F(SkinTest, WithoutSkinFilesNothingChanges) {
  const auto before = view.controls;
  skin.apply();
  EXPECT_EQ(view.controls, before);
  EXPECT_TRUE(view.pictures.empty());
}

TEST_F(SkinTest, ApplyingTheSavedSkinChangesNothing) {
  skin.save();
  const auto before = view.controls;
  skin.apply();
  // Applying what was just saved gives back the same looks for this window.
  EXPECT_EQ(view.controls, before);
}

TEST_F(SkinTest, TheLineSearchEndsAfterTenEmptyLines) {
  // Two empty lines before the check box line do not stop the search; the ten after it do.
  std::vector<std::string> lines = {"header", "", "", "Skin_CheckBox_SW_DTR,0,0,1,2,3,4,a,near,1,"};
  lines.insert(lines.end(), 10, "");
  lines.push_back("Skin_Button_B_SAVE,0,1,2,3,4,b,far,1,");
  EXPECT_TRUE(find_skin_line(lines, "Skin_CheckBox_SW_DTR").has_value());
  EXPECT_FALSE(find_skin_line(lines, "Skin_Button_B_SAVE").has_value());
  EXPECT_FALSE(find_skin_line(lines, "Skin_CheckBox_SW_DT").has_value()) << "the whole field";
}

// Malformed lines of a Label record: what each property becomes.
struct MalformedCase {
  const char* name;
  std::string fields;  // after "Skin_Label_X,"
  SkinLook expected;
};

SkinLook look_of(int64_t fore, int64_t back, int64_t left, int64_t top, int64_t width,
                 int64_t height, std::string tip, std::string caption, bool visible) {
  SkinLook look;
  look.fore_colour = fore;
  look.back_colour = back;
  look.left = left;
  look.top = top;
  look.width = width;
  look.height = height;
  look.tool_tip = std::move(tip);
  look.caption = std::move(caption);
  look.visible = visible;
  return look;
}

TEST(SkinLineTest, MalformedFieldsTakeZeroEmptyOrTheirLimits) {
  // Missing or non-numeric numbers become 0, and missing text becomes empty. Width and height
  // clamp at 0 below and at kSkinMaxTwips above, while left and top clamp at plus or minus
  // kSkinMaxTwips. Colours stay within INT32_MIN to UINT32_MAX, and fractions round, so 10.6
  // becomes 11 and 20.4 becomes 20. The values "1", "True", "vrai" and "is true" read as visible,
  // while "-1" and an empty field do not. Extra fields are ignored.
  const MalformedCase cases[] = {
      {"short line", "255,0,100,", look_of(255, 0, 100, 0, 0, 0, "", "", false)},
      {"nothing after the name", "", look_of(0, 0, 0, 0, 0, 0, "", "", false)},
      {"words for numbers", "red,x,left,top,wide,high,t,c,True,",
       look_of(0, 0, 0, 0, 0, 0, "t", "c", true)},
      {"negative size", "0,0,-500,-600,-700,-800,,,1,",
       look_of(0, 0, -500, -600, 0, 0, "", "", true)},
      {"huge numbers", "1e300,-1e300,1e300,-1e300,1e300,1e300,,,vrai,",
       look_of(UINT32_MAX, INT32_MIN, kSkinMaxTwips, -kSkinMaxTwips, kSkinMaxTwips, kSkinMaxTwips,
               "", "", true)},
      {"visible in other words", "0,0,0,0,0,0,,,-1,", look_of(0, 0, 0, 0, 0, 0, "", "", false)},
      {"visible as a word inside", "0,0,0,0,0,0,,,is true,",
       look_of(0, 0, 0, 0, 0, 0, "", "", true)},
      {"fractions", "0,0,10.6,20.4,,,,,,", look_of(0, 0, 11, 20, 0, 0, "", "", false)},
      {"extra fields", "1,2,3,4,5,6,t,c,True,extra,more,",
       look_of(1, 2, 3, 4, 5, 6, "t", "c", true)},
  };
  for (const MalformedCase& c : cases) {
    EXPECT_EQ(read_skin_line(SkinType::Label, "Skin_Label_X," + c.fields), c.expected) << c.name;
  }
}

TEST(SkinLineTest, ColoursAreBlueGreenRedOrASystemColour) {
  const SkinColour green = decode_skin_colour(0x80FF80);
  EXPECT_FALSE(green.system);
  // The lowest byte is red: 0x80FF80 is red 0x80, green 0xFF and blue 0x80.
  EXPECT_EQ(green.red, 0x80);
  EXPECT_EQ(green.green, 0xFF);
  EXPECT_EQ(green.blue, 0x80);
  // Encoding puts red low and blue high, so 0x10, 0x20, 0x30 gives 0x302010.
  EXPECT_EQ(encode_skin_colour(0x10, 0x20, 0x30), 0x302010);
  EXPECT_EQ(skin_system_colour(15), -2147483633);
  // The same 32 bits, read signed or unsigned, both decode as system colour 15.
  for (const int64_t face : {int64_t{-2147483633}, int64_t{0x8000000F}}) {
    const SkinColour colour = decode_skin_colour(face);
    EXPECT_TRUE(colour.system);
    EXPECT_EQ(colour.number, 15);
  }
}

TEST(SkinTableTest, RecordAndFileNames) {
  const SkinControl output{SkinType::CheckBox, "SW_OUTPUT", 0};
  // The element index appears in brackets in the control name and after an underscore in record
  // and file names.
  EXPECT_EQ(output.control_name(), "SW_OUTPUT(0)");
  EXPECT_EQ(output.record_name(), "Skin_CheckBox_SW_OUTPUT_0");
  EXPECT_EQ(output.text_file(), "SkinMain_CheckBox_CFG.TXT");
  EXPECT_EQ(output.picture_file(SkinPicture::Picture), "Skin_CheckBox_SW_OUTPUT_0.BMP");
  const SkinControl save{SkinType::Button, "B_SAVE", std::nullopt};
  // A pressed picture uses ButtonDown in place of the type name.
  EXPECT_EQ(save.picture_file(SkinPicture::Pressed), "Skin_ButtonDown_B_SAVE.BMP");
  const SkinControl icon{SkinType::Icon, "F_MAIN", std::nullopt};
  // Icons are .ICO files, while the other pictures shown here are .BMP.
  EXPECT_EQ(icon.picture_file(SkinPicture::Icon), "Skin_Icon_F_MAIN.ICO");
}

}  // namespace
}  // namespace tavrin
