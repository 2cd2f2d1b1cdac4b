/*
 * Tests the filter editor presenter, which edits the search and replacement rule pairs and the
 * removal codes held in core.settings and shows them in one or two views. The fixture builds a
 * fake file system, a Configuration over it and the editor, then attaches a FakeEditorView whose
 * select_row feeds clicks straight back into the editor the way a list widget would. given_rules
 * loads the paired TOUCHE_INP.CFG and TOUCHE_OUT.CFG files and then deletes them, so saved() turns
 * true only when the editor writes them again. The tests expect adds, edits, deletes and
 * removal-code changes to update memory and every attached view without saving. Moves and the
 * closing of the detached window are expected to write the files.
 */
#include "presenters/filter_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config_files/setting_catalogue.h"
#include "core/line_processor.h"
#include "fake_desktop_services.h"
#include "fake_file_system.h"
#include "virtual_event_loop.h"

namespace tavrin {
namespace {

const std::string kDir = "/drive/Velmora.CFG";

// A window of the editor. Like a list widget, it reports a selection it is given as a click,
// which the row guard must drop; what it shows is recorded.
class FakeEditorView : public FilterEditorView {
 public:
  // The view keeps a reference to the fixture's pointer, not a copy of it, because the pointer is
  // set in the fixture's constructor body after the views are built; each click then reaches the
  // editor through the value assigned there.
  explicit FakeEditorView(FilterEditor*& editor) : editor_(editor) {}

  void show_tables(const std::vector<FilterRule>& shown_rules,
                   const std::vector<std::string>& shown_codes) override {
    rules = shown_rules;
    codes = shown_codes;
  }
  // The editor calls this to select a row. The two calls back into row_clicked arrive while the
  // editor is still handling its own call, so they test the row guard: the search setting ends on
  // row 0's text if either echo is acted on.
  void select_row(int shown_row) override {
    row = shown_row;
    // The list's own selection signal, as the widget would forward it; an echo of row 0 first,
    // as a list that scrolls the two tables to the same place does.
    editor_->row_clicked(0);
    editor_->row_clicked(shown_row);
  }
  void select_removal(int index) override { removal = index; }

  std::vector<FilterRule> rules;
  std::vector<std::string> codes;
  // -2 means the editor never called the view; it stays apart from the -1 the editor sends when no
  // row is selected.
  int row = -2;
  int removal = -2;

 private:
  FilterEditor*& editor_;
};

class FilterEditorTest : public ::testing::Test {
 protected:
  FilterEditorTest() {
    define_settings(settings);
    files.create_directory("/drive");
    files.create_directory(kDir);
    // Set before set_panel, so any selection the editor pushes while attaching the panel can
    // already call back into the editor.
    editor_pointer = &editor;
    editor.set_panel(&panel);
  }
  // Detaches the panel before the members are destroyed. The panel is declared after the editor,
  // so it is destroyed first, and the editor must not keep its address past that point.
  ~FilterEditorTest() override { editor.set_panel(nullptr); }

  // The tables as a load finds them in the files; the views follow the load.
  void given_rules(const std::vector<FilterRule>& rules) {
    std::string search;
    std::string replacement;
    for (const FilterRule& rule : rules) {
      // Every line ends in CRLF, the form the editor itself writes (see the move test), so each
      // line of one file pairs with the same line of the other.
      search += rule.pattern + "\r\n";
      replacement += rule.replacement + "\r\n";
    }
    files.put(kDir + "/TOUCHE_INP.CFG", search);
    files.put(kDir + "/TOUCHE_OUT.CFG", replacement);
    configuration.load();
    // Deleting the files after the load makes saved() start false. The stamps are recorded after
    // the deletion, so they match the files as they now stand.
    files.remove(kDir + "/TOUCHE_INP.CFG");
    files.remove(kDir + "/TOUCHE_OUT.CFG");
    configuration.record_file_stamps();
  }
  void answer(std::initializer_list<std::string> answers) { input.answers = answers; }
  std::vector<std::string> titles() const {
    std::vector<std::string> asked;
    for (const auto& question : input.questions) asked.push_back(question.title);
    return asked;
  }
  // Only the search file is checked; the tests that save expect both files to be written together.
  bool saved() const { return files.exists(kDir + "/TOUCHE_INP.CFG"); }

  testing::VirtualEventLoop loop;
  testing::FakeFileSystem files;
  testing::ScriptedInputBox input;
  SettingsModel settings;
  LineCore core{loop};
  // Declaration order matters: core and settings must exist before configuration, and
  // configuration before the editor that takes it by reference.
  Configuration configuration{settings, core.settings, files, loop, DrivePaths("/drive"), nullptr};
  FilterEditor editor{core.settings, settings, configuration, input};
  FilterEditor* editor_pointer = nullptr;
  FakeEditorView panel{editor_pointer};
  FakeEditorView detached{editor_pointer};
};

TEST_F(FilterEditorTest, AClickSelectsTheSameRowInBothTablesAndTheGuardDropsTheEcho) {
  files.put(kDir + "/TOUCHE_INP.CFG", "A\r\nB\r\nC\r\n");
  files.put(kDir + "/TOUCHE_OUT.CFG", "1\r\n2\r\n3\r\n");
  configuration.load();
  ASSERT_EQ(panel.rules.size(), 3U);

  // The click makes the editor select row 2 in the view. Its echo of row 0 must be dropped, which
  // leaves search at "C" and replacement at "3".
  editor.row_clicked(2);
  EXPECT_EQ(panel.row, 2);
  EXPECT_EQ(settings.get(&ProcessingSection::search), "C")
      << "the echoed click on row 0 was dropped";
  EXPECT_EQ(settings.get(&ProcessingSection::replacement), "3");

  // 7 is past the last of the three rows and -1 is before the first; neither may change the
  // selection or the settings.
  editor.row_clicked(7);
  editor.row_clicked(-1);
  EXPECT_EQ(panel.row, 2);
  EXPECT_EQ(settings.get(&ProcessingSection::search), "C")
      << "a row that does not exist is ignored";
}

TEST_F(FilterEditorTest, AddAsksForBothTextsAndAppendsThePairWithoutSaving) {
  struct Case {
    std::vector<std::string> answers;
    std::vector<FilterRule> rules;
    size_t questions;
  };
  // Each case gives the answers, the expected table and how many questions are asked. An empty
  // search answer ends the add after one question, so the second answer is never read.
  const Case cases[] = {
      {{"ABC", "X{ENTER}"}, {{"A", "1"}, {"ABC", "X{ENTER}"}}, 2},
      {{"ABC", ""}, {{"A", "1"}, {"ABC", ""}}, 2},  // a cancelled replacement is empty
      {{"", "never asked"}, {{"A", "1"}}, 1},       // no search text, no entry
  };
  for (const Case& c : cases) {
    // The table is reset to the single rule {"A","1"} for each case, so every case starts from the
    // same state. The question log is cleared so the count covers one add only.
    given_rules({{"A", "1"}});
    input.questions.clear();
    input.answers.assign(c.answers.begin(), c.answers.end());
    editor.add_clicked();
    EXPECT_EQ(core.settings.rules, c.rules);
    EXPECT_EQ(panel.rules, c.rules);
    EXPECT_EQ(input.questions.size(), c.questions);
  }
  // After the loop, questions[0] is from the last case, which asked only the search question.
  EXPECT_EQ(input.questions[0].prompt, "Enter the text that you want to search for");
  EXPECT_EQ(input.questions[0].title, "Add: Search");
  EXPECT_FALSE(saved());
}

TEST_F(FilterEditorTest, AnAddedRuleAppliesToTheNextLine) {
  LineProcessor processor(core);
  core.switches.keyboard = false;
  answer({"12", "twelve"});
  // Added without a load or save in between, the rule must already be in core.settings when the
  // processor runs.
  editor.add_clicked();
  std::string line = "a12b";
  processor.process_line(line, Source::All);
  // The pattern "12" inside "a12b" is replaced, giving "atwelveb".
  EXPECT_EQ(line, "atwelveb");
}

TEST_F(FilterEditorTest, EditProposesTheSelectedTextsAndKeepsOrEmptiesAsAnswered) {
  given_rules({{"A", "1"}, {"B", "2"}});
  // With no row selected, edit asks nothing.
  editor.edit_clicked();
  EXPECT_TRUE(input.questions.empty()) << "no row selected, nothing asked";

  editor.row_clicked(1);
  answer({"B2", "22"});
  editor.edit_clicked();
  EXPECT_EQ(titles(), (std::vector<std::string>{"Edit: Search", "Edit: Replace by"}));
  // Each question proposes the selected row's current text as its default.
  EXPECT_EQ(input.questions[0].default_answer, "B");
  EXPECT_EQ(input.questions[1].default_answer, "2");
  EXPECT_EQ(core.settings.rules, (std::vector<FilterRule>{{"A", "1"}, {"B2", "22"}}));
  EXPECT_EQ(panel.row, 1);

  // A cancelled replacement question gives an empty answer, and that empty text is stored.
  answer({"B3", ""});  // the replacement question cancelled
  editor.edit_clicked();
  EXPECT_EQ(core.settings.rules[1], (FilterRule{"B3", ""}));

  // A cancelled search question leaves the whole rule unchanged, and the replacement question is
  // not asked.
  answer({""});  // the search question cancelled
  editor.edit_clicked();
  EXPECT_EQ(core.settings.rules[1], (FilterRule{"B3", ""}));
  EXPECT_FALSE(saved());
}

TEST_F(FilterEditorTest, DeleteSelectsTheRowAboveOrTheNewFirstRow) {
  struct Case {
    int selected;
    std::vector<FilterRule> rules;
    int selected_after;
  };
  // Deleting row 0 selects the new first row; deleting rows 1 or 2 selects the row above, so 2
  // goes to 1 and 1 goes to 0.
  const Case cases[] = {
      {0, {{"B", "2"}, {"C", "3"}}, 0},
      {2, {{"A", "1"}, {"B", "2"}}, 1},
      {1, {{"A", "1"}, {"C", "3"}}, 0},
  };
  for (const Case& c : cases) {
    given_rules({{"A", "1"}, {"B", "2"}, {"C", "3"}});
    editor.row_clicked(c.selected);
    editor.delete_clicked();
    EXPECT_EQ(core.settings.rules, c.rules) << c.selected;
    EXPECT_EQ(panel.row, c.selected_after) << c.selected;
    // The search setting must follow the new selection, so it is read from the expected table at
    // the row selected after the delete.
    EXPECT_EQ(settings.get(&ProcessingSection::search),
              c.rules[static_cast<size_t>(c.selected_after)].pattern);
  }

  given_rules({{"A", "1"}});
  editor.row_clicked(0);
  editor.delete_clicked();
  EXPECT_TRUE(core.settings.rules.empty());
  EXPECT_TRUE(panel.rules.empty());
  // Once the last rule is deleted the editor reports -1, meaning no row.
  EXPECT_EQ(panel.row, -1);
  editor.delete_clicked();  // nothing selected: nothing happens
  EXPECT_FALSE(saved());
}

TEST_F(FilterEditorTest, MovingSwapsBothTablesFollowsTheRowAndSaves) {
  given_rules({{"A", "1"}, {"B", "2"}, {"C", "3"}});
  editor.row_clicked(0);
  // move_clicked(0) moves the row up and move_clicked(1) moves it down. The top row cannot go up
  // and the bottom row cannot go down, so both moves do nothing.
  editor.move_clicked(0);  // the first row up
  editor.row_clicked(2);
  editor.move_clicked(1);  // the last row down
  EXPECT_EQ(core.settings.rules, (std::vector<FilterRule>{{"A", "1"}, {"B", "2"}, {"C", "3"}}));
  EXPECT_FALSE(saved()) << "a move that changes nothing saves nothing";

  // Row 2 is still selected, so C moves up to 1 and the selection follows it to row 1.
  editor.move_clicked(0);
  EXPECT_EQ(core.settings.rules, (std::vector<FilterRule>{{"A", "1"}, {"C", "3"}, {"B", "2"}}));
  EXPECT_EQ(panel.row, 1);
  // A move that changes the order rewrites both files at once, in CRLF lines, keeping them paired
  // line by line.
  EXPECT_EQ(files.read(kDir + "/TOUCHE_INP.CFG"), "A\r\nC\r\nB\r\n");
  EXPECT_EQ(files.read(kDir + "/TOUCHE_OUT.CFG"), "1\r\n3\r\n2\r\n");

  editor.row_clicked(0);
  editor.move_clicked(1);
  EXPECT_EQ(core.settings.rules, (std::vector<FilterRule>{{"C", "3"}, {"A", "1"}, {"B", "2"}}));
  EXPECT_EQ(panel.row, 1);
}

TEST_F(FilterEditorTest, TheRemovalQuestionAddsTheNumericValueUpTo255) {
  struct Case {
    std::string answer;
    std::vector<std::string> added;
  };
  // The answer is trimmed and read as a number. Only "256", above 255, is refused; "-1" is kept as
  // written, "x" reads as 0, and empty or blank answers add nothing.
  const Case cases[] = {
      {"13", {"13"}}, {" 9 ", {"9"}}, {"255", {"255"}}, {"256", {}}, {"0", {"0"}},
      {"-1", {"-1"}}, {"x", {"0"}},   {"", {}},         {"   ", {}},
  };
  // Codes are never reset between cases, so the expected list grows with each case that adds one.
  std::vector<std::string> codes;
  for (const Case& c : cases) {
    answer({c.answer});
    editor.add_removal_clicked();
    codes.insert(codes.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(core.settings.removal_codes, codes) << c.answer;
    EXPECT_EQ(panel.codes, codes) << c.answer;
  }
  EXPECT_EQ(input.questions.back().title, "ASCII to Remove");
  EXPECT_EQ(input.questions.back().prompt,
            "Computers use ASCII code to represent letters and numbers.  For instance the capital "
            "letter A is represented by 65. The capital letter B is 66 ...  Enter the ASCII "
            "number to REMOVE (0 to 255):");
}

TEST_F(FilterEditorTest, TheSelectedRemovalCodeIsDeletedAndDuplicatesAreAllowed) {
  for (const char* code : {"13", "10", "13"}) {
    answer({code});
    editor.add_removal_clicked();
  }
  // Nothing is selected yet, so this delete must not remove anything.
  editor.delete_removal_clicked();
  EXPECT_EQ(core.settings.removal_codes.size(), 3U) << "nothing selected";
  // Index 2 is the second "13", so deleting it shows that duplicates are kept as separate entries
  // and only the selected one goes.
  editor.removal_clicked(2);
  EXPECT_EQ(panel.removal, 2);
  editor.delete_removal_clicked();
  EXPECT_EQ(core.settings.removal_codes, (std::vector<std::string>{"13", "10"}));
  EXPECT_EQ(panel.codes, (std::vector<std::string>{"13", "10"}));
  editor.delete_removal_clicked();
  EXPECT_EQ(core.settings.removal_codes.size(), 2U) << "nothing is selected after a delete";
}

TEST_F(FilterEditorTest, TheDetachedWindowMirrorsEveryEditAndSavesWhenItCloses) {
  given_rules({{"A", "1"}, {"B", "2"}});
  core.settings.removal_codes = {"13"};
  editor.row_clicked(1);
  // Opening the detached window must push the current rules, the codes and the selected row into
  // it at once.
  editor.detached_opened(detached);
  EXPECT_EQ(detached.rules, core.settings.rules.items());
  EXPECT_EQ(detached.codes, (std::vector<std::string>{"13"}));
  EXPECT_EQ(detached.row, 1);

  answer({"C", "3"});
  editor.add_clicked();
  EXPECT_EQ(detached.rules, panel.rules);
  EXPECT_EQ(detached.rules.back(), (FilterRule{"C", "3"}));

  // The editor sends one click to both views, so both select row 0.
  editor.row_clicked(0);  // a click in the detached window's list
  EXPECT_EQ(panel.row, 0);
  EXPECT_EQ(detached.row, 0);
  editor.delete_clicked();
  EXPECT_EQ(detached.rules, (std::vector<FilterRule>{{"B", "2"}, {"C", "3"}}));
  answer({"10"});
  editor.add_removal_clicked();
  editor.removal_clicked(1);
  EXPECT_EQ(panel.removal, 1);
  EXPECT_EQ(detached.codes, (std::vector<std::string>{"13", "10"}));
  // Edits made while the detached window is open are not written until it closes.
  EXPECT_FALSE(saved());

  // Closing writes the rule files and TOUCHE_REM.CFG.
  editor.detached_closed();
  EXPECT_EQ(files.read(kDir + "/TOUCHE_INP.CFG"), "B\r\nC\r\n");
  EXPECT_EQ(files.read(kDir + "/TOUCHE_REM.CFG"), "1\r\n13\r\n10\r\n");
  answer({"D", "4"});
  editor.add_clicked();
  // After detached_closed the editor stops updating that view, so it keeps its two rules.
  EXPECT_EQ(detached.rules.size(), 2U) << "a closed window is no longer told";
}

TEST_F(FilterEditorTest, AReloadShowsTheTablesFromTheFiles) {
  given_rules({{"A", "1"}});
  files.put(kDir + "/TOUCHE_INP.CFG", "X\r\nY\r\n");
  files.put(kDir + "/TOUCHE_OUT.CFG", "8\r\n9\r\n");
  // The stamps from given_rules no longer match the rewritten files, so the reload check loads
  // them and the panel shows the new tables.
  configuration.reload_check();
  EXPECT_EQ(panel.rules, (std::vector<FilterRule>{{"X", "8"}, {"Y", "9"}}));
}

TEST_F(FilterEditorTest, UnusualTextsAreStoredAndSavedByteExact) {
  const std::string long_text(1 << 20, 'Z');
  // Holds a line feed, an embedded NUL and bytes above 127.
  const std::string odd = std::string("a\nb") + '\0' + "c\x80\xE9\xFF\n";
  answer({odd, long_text});
  editor.add_clicked();
  answer({"\nfirst", std::string("\0", 1)});
  editor.add_clicked();
  answer({"empty replacement", ""});
  editor.add_clicked();
  // Line feeds are kept as their escapes, as carriage returns are.
  const std::string odd_stored = std::string("a{ASCII:10}b") + '\0' + "c\x80\xE9\xFF{ASCII:10}";
  const std::vector<FilterRule> expected = {{odd_stored, long_text},
                                            {"{ASCII:10}first", std::string("\0", 1)},
                                            {"empty replacement", ""}};
  ASSERT_EQ(core.settings.rules, expected);

  configuration.save();
  // Clearing the rules in memory first means the comparison after load can only pass if the save
  // wrote every byte.
  core.settings.rules.clear();
  configuration.load();
  EXPECT_EQ(core.settings.rules, expected);
  EXPECT_EQ(panel.rules, expected);
}

TEST_F(FilterEditorTest, LineEndsAreKeptAsTheirEscapesSoTheFilesStayPaired) {
  answer({"A\rB", "1\r\n2"});
  editor.add_clicked();
  answer({"Q", "3"});
  editor.add_clicked();
  // A carriage return or line feed inside a text is stored as its escape, so each rule still fills
  // exactly one line in each file.
  const std::vector<FilterRule> expected = {{"A{ASCII:13}B", "1{ASCII:13}{ASCII:10}2"}, {"Q", "3"}};
  EXPECT_EQ(core.settings.rules, expected);

  configuration.save();
  configuration.load();
  EXPECT_EQ(core.settings.rules, expected) << "every pair read back as it was";

  LineProcessor processor(core);
  core.switches.keyboard = false;
  std::string line = std::string("xA\rB");
  processor.process_line(line, Source::All);
  // The processor expands the escapes: "A\rB" is matched in "xA\rB" and replaced by "1\r\n2".
  EXPECT_EQ(line, "x1\r\n2") << "the escape means the character it stands for";
}

}  // namespace
}  // namespace tavrin
