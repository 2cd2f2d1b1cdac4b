/*
 * Runs button commands through the line processor of LineCoreTest against a panel of five buttons
 * and checks what their fake views were told. The fixture adds the five buttons first, gives them
 * the texts Text 0 to Text 4, and only then registers the commands on the core. Commands vanish
 * from the processed output. Hide, show and colour pick buttons by a list of numbers or ALL, and
 * face texts are set, read or left alone.
 */
#include "buttons/button_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "button_fakes.h"
#include "line_core_fixture.h"

namespace tavrin::testing {
namespace {

// The button commands of the line processor against five buttons 0 to 4.
class ButtonCommandsTest : public LineCoreTest {
 protected:
  ButtonCommandsTest() {
    ButtonServices services;
    services.loop = &loop;
    // The panel owns each view the factory returns, and views keeps a raw pointer keyed by its
    // window so a test can read what that view was told.
    panel = std::make_unique<ButtonPanel>(services, panel_view, [this](ButtonWindow& window) {
      auto view = std::make_unique<FakeButtonView>();
      views[&window] = view.get();
      return view;
    });
    for (int i = 0; i < 5; ++i) panel->add_clicked();
    for (int i = 0; i < 5; ++i) panel->window(i)->text_edited("Text " + std::to_string(i));
    // The returned registration is added to registered so the commands stay on the core for the
    // whole test.
    registered += register_button_commands(core, *panel);
  }
  FakeButtonView& view(int n) { return *views.at(panel->window(n)); }
  std::vector<bool> visible() {
    std::vector<bool> v;
    for (int n = 0; n < 5; ++n) v.push_back(view(n).visible);
    return v;
  }

  FakePanelView panel_view;
  std::map<const ButtonWindow*, FakeButtonView*> views;
  std::unique_ptr<ButtonPanel> panel;
};

TEST_F(ButtonCommandsTest, HideAllThenShowTwoAndFive) {
  EXPECT_EQ(process("a{BUTTON_HIDE[ALL]}b"), "ab");
  EXPECT_EQ(visible(), (std::vector<bool>{false, false, false, false, false}));
  // Numbers count from zero, so 2 and 4 are the third and fifth buttons; blanks around ALL are
  // ignored, as the next command shows.
  process("{BUTTON_SHOW[2,4]}");
  EXPECT_EQ(visible(), (std::vector<bool>{false, false, true, false, true}));
  process("{BUTTON_SHOW[ all ]}");
  EXPECT_EQ(visible(), (std::vector<bool>{true, true, true, true, true}));
  process("{BUTTON_HIDE[0,,3]}");  // the selection ends at the empty field
  EXPECT_EQ(visible(), (std::vector<bool>{false, true, true, true, true}));
  // The trace holds a CMD: line carrying the whole processed text, commands and surrounding text
  // included.
  const auto trace = take_trace();
  EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [](const std::string& line) {
    return line.starts_with("CMD:") && line.find("a{BUTTON_HIDE[ALL]}b") != std::string::npos;
  }));
}

TEST_F(ButtonCommandsTest, ColourPaintsTheChosenButtons) {
  process("{BUTTON_COLOR[255,1,3]}");
  EXPECT_EQ(view(1).face_colour, 255);
  EXPECT_EQ(view(3).face_colour, 255);
  EXPECT_EQ(panel->window(3)->record().back_colour, 255);
  EXPECT_EQ(view(2).face_colour, ButtonRecord::kButtonFace);
  // The &H form is read as hexadecimal, so every face gets 0xFF00.
  process("{BUTTON_COLOR[&HFF00,ALL]}");
  for (int n = 0; n < 5; ++n) EXPECT_EQ(view(n).face_colour, 0xFF00) << n;
}

TEST_F(ButtonCommandsTest, FaceTextIsSetClearedOrLeft) {
  // TX_BUTTON_TXT changes only the face, BUTTON_TXT reads the face back, and the record keeps its
  // own text.
  EXPECT_EQ(process("{TX_BUTTON_TXT[4,Paid]}{BUTTON_TXT[4]}"), "Paid");
  EXPECT_EQ(panel->window(4)->record().text, "Text 4");  // the stored text stays
  process("{TX_BUTTON_TXT[4,EMPTY]}");
  EXPECT_EQ(view(4).face_text, "");
  // An empty text field leaves the face as it was: still empty on button 4 and still Text 3 on
  // button 3. Only upper-case EMPTY clears it, while lower-case empty is shown as written.
  process("{TX_BUTTON_TXT[4,]}");
  EXPECT_EQ(view(4).face_text, "");
  process("{TX_BUTTON_TXT[3,]}");
  EXPECT_EQ(view(3).face_text, "Text 3");
  process("{TX_BUTTON_TXT[2,empty]}");
  EXPECT_EQ(view(2).face_text, "empty");
}

TEST_F(ButtonCommandsTest, ButtonTextReadsTheFaceAndAnUnknownNumberGivesNothing) {
  EXPECT_EQ(process("[{BUTTON_TXT[1]}|{BUTTON_TXT[1]}]"), "[Text 1|Text 1]");
  // Button 77 does not exist, so BUTTON_TXT gives an empty string in its place.
  EXPECT_EQ(process("<{BUTTON_TXT[77]}>{TX_BUTTON_TXT[0,Z]}{BUTTON_TXT[0]}"), "<>Z");
}

}  // namespace
}  // namespace tavrin::testing
