// Loading and saving button files through the control panel.
#include <gtest/gtest.h>

#include "button_panel_fixture.h"
#include "core/config_file_read.h"

namespace tavrin::testing {
namespace {

using ButtonFileTest = ButtonPanelTest;

// The second load appends after the two buttons already there. The numbers written in the file,
// 040, 007 and 000, are ignored, and the three new buttons get 2, 3 and 4 by position.
TEST_F(ButtonFileTest, LoadAppendsAfterTheButtonsThereAndNumbersByPosition) {
  load({button("000", "Zero"), button("001", "One")});
  load({button("040", "A"), button("007", "B"), button("000", "C")}, "/cfg/more.BUT");
  ASSERT_EQ(panel->count(), 5u);
  // Each list item reads number, comma, text.
  EXPECT_EQ(item_texts(), (std::vector<std::string>{"0,Zero", "1,One", "2,A", "3,B", "4,C"}));
  EXPECT_EQ(panel_view.items.size(), 5u);
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(window(n).number(), n);
    EXPECT_EQ(view(n).number, n);
  }
  EXPECT_EQ(view(2).position, (std::pair{300, 450}));
  EXPECT_TRUE(view(4).visible);
  // loading() is false again once the load is done.
  EXPECT_FALSE(panel->loading());
}

// Of 2000 lines only 999 become buttons, and the bound is reported once rather than once for each
// extra line.
TEST_F(ButtonFileTest, AThousandLinesGiveNineHundredNinetyNineButtonsAndOneMessage) {
  std::vector<std::string> lines;
  for (int i = 0; i < 2000; ++i) lines.push_back(button("000", "B" + std::to_string(i)));
  load(lines);
  EXPECT_EQ(panel->count(), 999u);
  EXPECT_EQ(panel->windows().size(), 999u);
  EXPECT_EQ(panel_view.errors, std::vector<std::string>{"Maximum 999 buttons"});
  // Adding a button at the bound adds nothing and reports the bound again, which makes the second
  // error.
  panel->add_clicked();
  EXPECT_EQ(panel->count(), 999u);
  EXPECT_EQ(panel_view.errors.size(), 2u);
}

TEST_F(ButtonFileTest, AMissingFileLoadsNothingAndABrokenPictureLeavesTheFaceBare) {
  // A missing file is not an error: it gives no button and no message.
  panel->load_button_file("/cfg/none.BUT");
  EXPECT_EQ(panel->count(), 0u);
  EXPECT_TRUE(messages.shown.empty());
  // The first line names a picture, gone.BMP, that the fake file system lacks; the middle line is
  // empty; the last line has only three fields.
  load({line({"000", "P", "x", "0", "0", "1500", "1000", "", "0", "Arial", "0", "0", "Arial", "8",
              "0", "0", "gone.BMP", "0"}),
        "", line({"001", "", "x"})});
  ASSERT_EQ(panel->count(), 2u);  // the empty line holds no button
  // The record keeps the picture name even though loading the picture failed.
  EXPECT_EQ(window(0).record().picture, "gone.BMP");
  EXPECT_FALSE(view(0).has_picture());
  EXPECT_EQ(item_texts()[1], "1, ");  // an empty text is listed as one blank
  // The short line's face gets a size of 0 by 0.
  EXPECT_EQ(view(1).face_size, (std::pair{0, 0}));
}

TEST_F(ButtonFileTest, SaveWritesEveryLineInNumberOrderThroughATemporaryFile) {
  for (int i = 0; i < 12; ++i) panel->add_clicked();
  window(3).string_to_send_edited("two\r\nlines");
  panel->save_cfg_clicked();
  // Nothing is on disk until let_writer_run lets the writer run.
  EXPECT_FALSE(files.exists("/cfg/DEFAULT_BUTTONS.CFG"));  // written by the next tick
  let_writer_run();
  const std::string bytes = files.read("/cfg/DEFAULT_BUTTONS.CFG").value_or("");
  std::vector<std::string> numbers;
  // Steps from each line's start to just past its CRLF and takes the first three bytes as the
  // button number; after the last line's CRLF, at equals bytes.size() and the loop stops.
  for (size_t at = 0; at < bytes.size(); at = bytes.find("\r\n", at) + 2) {
    numbers.push_back(bytes.substr(at, 3));
  }
  ASSERT_EQ(numbers.size(), 12u);
  // Numbers are zero-padded to three digits: 3 gives 003 and 11 gives 011.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(numbers[i], (i < 10 ? "00" : "0") + std::to_string(i));
  // The line break inside the string to send is dropped on save, so two and lines are joined.
  EXPECT_NE(bytes.find("twolines"), std::string::npos);
  // The temporary .saving file is gone once the write has finished.
  EXPECT_FALSE(files.exists("/cfg/DEFAULT_BUTTONS.CFG.saving"));
  EXPECT_GT(snapshots, 0);
}

TEST_F(ButtonFileTest, SavedFileLoadsBackToTheSameButtons) {
  load({button("000", "One", "{F1}", "NOTEPAD"), line({"001", "Two", "x"}),
        button("002", "Three", "{EV1}a{EV1}")});
  window(1).set_colour(255);
  panel->save_all("/cfg/copy.BUT");
  let_writer_run();
  std::vector<ButtonRecord> before;
  for (const auto& w : panel->windows()) before.push_back(w->record());
  // Events are run after close_all so the reload starts from an empty panel, as the count of 3
  // then shows.
  panel->close_all();
  loop.process_events();
  panel->load_button_file("/cfg/copy.BUT");
  ASSERT_EQ(panel->count(), 3u);
  // Every field of each record comes back equal after the save and reload, including the colour
  // set on button 1.
  for (int n = 0; n < 3; ++n) EXPECT_EQ(window(n).record(), before[n]) << n;
}

TEST_F(ButtonFileTest, WriterWaitsWhileTheConfigurationLoads) {
  panel->add_clicked();
  // With the gate shut the writer does not write. The pending save is kept and is written once the
  // gate opens.
  gate_open = false;
  panel->save_cfg_clicked();
  let_writer_run();
  EXPECT_FALSE(files.exists("/cfg/DEFAULT_BUTTONS.CFG"));
  gate_open = true;
  let_writer_run();
  EXPECT_TRUE(files.exists("/cfg/DEFAULT_BUTTONS.CFG"));
}

// Saving with no buttons removes the old file instead of writing an empty one, so a later load
// finds nothing.
TEST_F(ButtonFileTest, SaveCfgWithoutButtonsDeletesTheFile) {
  files.put("/cfg/DEFAULT_BUTTONS.CFG", button("000", "old") + "\r\n");
  panel->save_cfg_clicked();
  EXPECT_FALSE(files.exists("/cfg/DEFAULT_BUTTONS.CFG"));
  panel->load_button_file("/cfg/DEFAULT_BUTTONS.CFG");
  EXPECT_EQ(panel->count(), 0u);
}

// A button file is loaded whole: one past the configuration files' bound is refused, not read.
TEST_F(ButtonFileTest, AFileOverTheBoundIsRefusedWithATrace) {
  // One byte over kMaxConfigFileBytes: the file is refused whole, no button loads, and a single
  // trace gives the path and the bound.
  files.put("/cfg/DEFAULT_BUTTONS.CFG", std::string(kMaxConfigFileBytes + 1, 'x'));
  panel->load_button_file("/cfg/DEFAULT_BUTTONS.CFG");
  EXPECT_EQ(panel->count(), 0u);
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_EQ(traces[0], "/cfg/DEFAULT_BUTTONS.CFG not read: larger than " +
                           std::to_string(kMaxConfigFileBytes) + " bytes");
}

TEST_F(ButtonFileTest, ExportKeepsAPathWithACommaAndWritesEvenWithoutButtons) {
  // A comma in the chosen path stays part of the name, so nothing is written at /cfg/keypad.
  panel_view.file = "/cfg/keypad, left.BUT";
  panel->export_clicked();
  let_writer_run();
  // Even with no buttons, export writes a file, here an empty one, and the panel is visible
  // afterwards.
  EXPECT_EQ(files.read("/cfg/keypad, left.BUT"), "");
  EXPECT_TRUE(panel_view.visible);
  panel->add_clicked();
  panel->export_clicked();
  let_writer_run();
  EXPECT_EQ(files.read("/cfg/keypad, left.BUT")->substr(0, 3), "000");
  EXPECT_FALSE(files.exists("/cfg/keypad"));
}

TEST_F(ButtonFileTest, ExportNameWithoutAnExtensionGetsBut) {
  // /cfg.d is made known to the fake file system so that a file can be written inside it.
  files.directories.insert("/cfg.d");
  panel->add_clicked();
  // .BUT is added only when the file name has no extension: a dot in the directory name and a
  // leading dot do not count as one, while .txt does.
  const std::pair<const char*, const char*> cases[] = {
      {"/cfg/keypad", "/cfg/keypad.BUT"},
      {"/cfg.d/keypad", "/cfg.d/keypad.BUT"},
      {"/cfg/.hidden", "/cfg/.hidden.BUT"},
      {"/cfg/keypad.txt", "/cfg/keypad.txt"},
  };
  for (const auto& [chosen, written] : cases) {
    panel_view.file = chosen;
    panel->export_clicked();
    let_writer_run();
    EXPECT_TRUE(files.exists(written)) << chosen;
    // Where .BUT was added, nothing may be written under the bare chosen name.
    if (std::string(chosen) != written) {
      EXPECT_FALSE(files.exists(chosen)) << chosen;
    }
  }
}

TEST_F(ButtonFileTest, CancelledDialogsLoadAndWriteNothing) {
  panel->add_clicked();
  // An empty file answer stands for a cancelled dialog: export writes no file at all, and import
  // adds nothing to the one button.
  panel_view.file.reset();
  panel->export_clicked();
  let_writer_run();
  EXPECT_TRUE(files.paths().empty());
  EXPECT_TRUE(panel_view.visible);
  panel->import_clicked();
  EXPECT_EQ(panel->count(), 1u);
}

// The five imported buttons are appended after the three already there and numbered 3 to 7 by
// position, so the last one is I4.
TEST_F(ButtonFileTest, ImportingFiveButtonsIntoThreeGivesEight) {
  for (int i = 0; i < 3; ++i) panel->add_clicked();
  std::vector<std::string> five;
  for (int i = 0; i < 5; ++i) five.push_back(button("000", "I" + std::to_string(i)));
  files.put("/cfg/five.BUT", [&] {
    std::string b;
    for (const auto& l : five) b += l + "\r\n";
    return b;
  }());
  panel_view.file = "/cfg/five.BUT";
  panel->import_clicked();
  ASSERT_EQ(panel->count(), 8u);
  for (int n = 0; n < 8; ++n) EXPECT_EQ(window(n).number(), n);
  EXPECT_EQ(item_texts()[7], "7,I4");
}

TEST_F(ButtonFileTest, AnUnwritableFileIsReportedAndNothingIsHalfWritten) {
  panel->add_clicked();
  // Writing the temporary file fails, so the target is never created and one message names it; the
  // next save, with writes working again, succeeds.
  files.failing_writes.insert("/cfg/DEFAULT_BUTTONS.CFG.saving");
  panel->save_cfg_clicked();
  let_writer_run();
  EXPECT_FALSE(files.exists("/cfg/DEFAULT_BUTTONS.CFG"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].find("DEFAULT_BUTTONS.CFG"), std::string::npos);
  files.failing_writes.clear();
  panel->save_cfg_clicked();
  let_writer_run();
  EXPECT_TRUE(files.exists("/cfg/DEFAULT_BUTTONS.CFG")) << "the failed save holds up no later one";
}

}  // namespace
}  // namespace tavrin::testing
