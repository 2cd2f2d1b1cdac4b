// The built binary as a Linux user meets it: standard streams in the locale's character set,
// configuration files with either line end, the data folder of a fresh account.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "config_files.h"
#include "tavrin_process.h"

namespace tavrin::testing {
namespace {

namespace fs = std::filesystem;

// Makes the standard streams UTF-8 whatever locale the machine running the tests has.
const Environment kUtf8Locale{{"LC_ALL", "C.UTF-8"}};

TEST(StandardStreamsTest, FilterSpeaksUtf8WhileTheTablesStayInTheCodePage) {
  TemporaryRoot root;
  // The table holds code-page bytes, not UTF-8; the literal is split because "\xDFe" would be read
  // as one hex escape.
  root.write("Velmora.CFG/TOUCHE_INP.CFG",
             "Stra\xDF"
             "e\r\n");
  root.write("Velmora.CFG/TOUCHE_OUT.CFG", "Strasse \x80\r\n");
  // The UTF-8 "Straße" from standard input matches the code-page rule and the replacement byte
  // comes out as UTF-8 again; STRING_MID[éa,2,1] yields "a", so é counts as one character, not two
  // bytes.
  EXPECT_EQ(run_to_end(root, {"--filter"}, "café € Straße\n{STRING_MID[éa,2,1]}|{ASCII:233}\n",
                       kUtf8Locale),
            "café € Strasse €\na|é\n");
}

TEST(StandardStreamsTest, ACharacterTheCodePageLacksBecomesAQuestionMarkWithATraceLine) {
  TemporaryRoot root;
  TavrinProcess filter(root, {"--filter", "--trace"}, true, kUtf8Locale);
  // Ω has no place in the code page, so the filter writes "?1" and a trace line counts the one
  // character it replaced.
  filter.write_input("Ω1\n");
  filter.close_input();
  ASSERT_EQ(filter.wait_exit(10), 0);
  EXPECT_NE(filter.output().find("?1\n"), std::string::npos) << filter.output();
  EXPECT_NE(filter.output().find("STDIN:1 character(s) of standard input that the code page "
                                 "lacks became ?"),
            std::string::npos)
      << filter.output();
}

TEST(StandardStreamsTest, HeadlessTakesTestSendsAndWritesTraceLinesInUtf8) {
  TemporaryRoot root;
  TavrinProcess tavrin(root, {"--headless"}, false, kUtf8Locale);
  tavrin.write_input("é\n");
  // é is traced as a single code, 233, so UTF-8 input was turned into the code page and the trace
  // line written back in UTF-8.
  EXPECT_TRUE(tavrin.wait_for_output("RX ALL:é = DEC:[233]", 10)) << tavrin.output();
  tavrin.signal(SIGTERM);
  EXPECT_EQ(tavrin.wait_exit(5), 0);
}

TEST(StandardStreamsTest, QuietHeadlessWritesNoTraceLines) {
  TemporaryRoot root;
  TavrinProcess tavrin(root, {"--headless", "--quiet"});
  tavrin.write_input("ping\n{TX_FILE[C:\\done.txt,x]}\n");
  // The second line shows the first was processed: its file appears.
  for (int i = 0; i < 100 && !root.exists("done.txt"); ++i) tavrin.wait_exit(0.1);
  ASSERT_TRUE(root.exists("done.txt"));
  EXPECT_EQ(tavrin.output().find("RX ALL:"), std::string::npos) << tavrin.output();
  tavrin.signal(SIGTERM);
  EXPECT_EQ(tavrin.wait_exit(5), 0);
}

std::string with_line_feeds(std::string text) {
  // Erases only the CR of each CR LF and searches again from the same spot, which now holds the
  // LF; a lone CR stays. "a\r\nb\r\n" becomes "a\nb\n".
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.erase(at, 1);
  }
  return text;
}

TEST(ConfigurationFilesTest, LinesEndedByLineFeedAloneReadAsTheirCrLfTwins) {
  // The same files run once with CR LF and once with LF alone; the output must agree, and only the
  // LF run traces the warning.
  for (const bool line_feeds : {false, true}) {
    auto ends = [&](const std::string& text) { return line_feeds ? with_line_feeds(text) : text; };
    TemporaryRoot root;
    root.write("Velmora.CFG/GENERAL.CFG",
               ends(general_cfg({{GeneralLine::Prefix, "<"}, {GeneralLine::Suffix, ">"}})));
    root.write("Velmora.CFG/TOUCHE_INP.CFG", ends("A\r\nB\r\n"));
    root.write("Velmora.CFG/TOUCHE_OUT.CFG", ends("B\r\nC\r\n"));
    TavrinProcess filter(root, {"--filter", "--trace"}, true);
    filter.write_input("xA\n");
    filter.close_input();
    ASSERT_EQ(filter.wait_exit(10), 0);
    // The tables pair line by line into A to B and B to C; "xC" shows the second rule runs on the
    // first one's result, and "<" and ">" come from GENERAL.CFG.
    EXPECT_NE(filter.output().find("<xC>\n"), std::string::npos) << filter.output();
    EXPECT_EQ(
        filter.output().find("CFG:TOUCHE_INP.CFG has lines ended by LF alone") != std::string::npos,
        line_feeds)
        << filter.output();
  }
}

struct DataFolderCase {
  std::string name;
  Environment environment;  // HOME is the temporary home; "~" in a value stands for it
  std::string folder;       // below the home
};

class DataFolderTest : public ::testing::TestWithParam<DataFolderCase> {};

TEST_P(DataFolderTest, IsCreatedWithItsParentsAndOpenToItsOwnerOnly) {
  TemporaryRoot home;
  Environment environment = GetParam().environment;
  // HOME is always the temporary home; a value starting with "~" is then expanded to it here,
  // since no shell does it for the process.
  environment["HOME"] = home.path();
  for (auto& [name, value] : environment) {
    if (value.starts_with("~")) value = home.path() + value.substr(1);
  }
  TavrinProcess tavrin(home, {"--headless"}, false, environment);
  tavrin.write_input("ping\n");
  ASSERT_TRUE(tavrin.wait_for_output("RX ALL:ping", 10)) << tavrin.output();
  const fs::path folder = home.path() + "/" + GetParam().folder;
  EXPECT_TRUE(fs::is_directory(folder)) << folder;
  // Masked with perms::all to drop the special bits; owner_all alone means group and others get
  // nothing.
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  tavrin.signal(SIGTERM);
  EXPECT_EQ(tavrin.wait_exit(5), 0);
}

// The case names become the test names, so each must be a valid identifier. The empty TAVRIN_ROOT
// in the first two cases leaves the folder to HOME or XDG_DATA_HOME, as the expected paths show.
INSTANTIATE_TEST_SUITE_P(
    Accounts, DataFolderTest,
    ::testing::Values(DataFolderCase{"FreshHome",
                                     {{"TAVRIN_ROOT", ""}, {"XDG_DATA_HOME", ""}},
                                     ".local/share/tavrin/Velmora.CFG"},
                      DataFolderCase{"XdgDataHome",
                                     {{"TAVRIN_ROOT", ""}, {"XDG_DATA_HOME", "~/data"}},
                                     "data/tavrin/Velmora.CFG"},
                      DataFolderCase{"RootWhoseParentIsMissing",
                                     {{"TAVRIN_ROOT", "~/a/b/root"}},
                                     "a/b/root/Velmora.CFG"}),
    [](const auto& info) { return info.param.name; });

TEST(DataFolderTest, AnExistingConfigurationFolderIsMadePrivate) {
  TemporaryRoot root;
  root.write("Velmora.CFG/GENERAL.CFG", general_cfg({}));
  // Starts the folder readable by group and others, which start-up must narrow to the owner alone.
  fs::permissions(root.path() + "/Velmora.CFG", fs::perms::owner_all | fs::perms::group_read |
                                                    fs::perms::group_exec | fs::perms::others_read |
                                                    fs::perms::others_exec);
  TavrinProcess tavrin(root, {"--headless"});
  tavrin.write_input("ping\n");
  ASSERT_TRUE(tavrin.wait_for_output("RX ALL:ping", 10)) << tavrin.output();
  EXPECT_EQ(fs::status(root.path() + "/Velmora.CFG").permissions() & fs::perms::all,
            fs::perms::owner_all);
  tavrin.signal(SIGTERM);
  EXPECT_EQ(tavrin.wait_exit(5), 0);
}

}  // namespace
}  // namespace tavrin::testing
