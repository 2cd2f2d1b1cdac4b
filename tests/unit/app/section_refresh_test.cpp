/*
 * Checks the section refresh connected to the settings model. When a section's enable switch is
 * off, a refresh resets the settings that would open its channel. The fixture defines the
 * catalogue, connects the refresh and puts every section in use. Each parameterized case then
 * switches one section off and compares stored values by their stored names. Further cases cover a
 * section left on and the plugin's default address and port. They also check that during a load
 * the reset waits for finish_loading, so a held action sees the reset values and runs once.
 */
#include "app/section_refresh.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "config_files/setting_catalogue.h"

namespace tavrin {
namespace {

// One case per section: name becomes the case's suffix, enable_switch and the reset keys are
// stored setting names, and each value is the stored text expected.
struct SectionCase {
  const char* name;
  const char* enable_switch;
  std::map<std::string, std::string> reset;  // what the refresh leaves when the switch is off
};

class SectionsInUse : public ::testing::Test {
 protected:
  SectionsInUse() {
    define_settings(model);
    connect_section_refresh(model);
    // Every section in use, as a loaded configuration may have it.
    for (const char* name : {"SW_OUTPUT(0)", "SW_OUTPUT(1)", "SW_OUTPUT(2)", "SW_OUTPUT(3)",
                             "SW_OUTPUTKB", "SW_ENABLE_PLUGIN"}) {
      model.store_on(name, true);
    }
    model.set(&SerialSection::port, "7");
    model.set(&TcpSection::server, true);
    model.set(&TcpSection::address, "10.0.0.5");
    model.set(&FileSection::path, "C:\\IN.TXT");
    model.set(&PluginSection::address, "10.0.0.6");
    model.set(&PluginSection::input_status, "1");
  }

  SettingsModel model;
};

class SectionRefreshTest : public SectionsInUse,
                           public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SectionRefreshTest, SwitchingASectionOffResetsWhatKeepsItsChannelClosed) {
  model.store_on(GetParam().enable_switch, false);
  // Refreshing applies the reset of each section whose switch is off.
  model.refresh_sections();
  for (const auto& [name, value] : GetParam().reset) EXPECT_EQ(model.stored(name), value) << name;
}

// The Tcp case also expects SW_IP_CL_SE(0) and (1) to come back as True and False, although the
// fixture set TcpSection::server on.
INSTANTIATE_TEST_SUITE_P(
    Sections, SectionRefreshTest,
    ::testing::Values(
        SectionCase{"Serial", "SW_ENABLE_SERIAL", {{"INP_COMMPORT", ""}, {"SW_OUTPUT(0)", "0"}}},
        SectionCase{"Tcp",
                    "SW_ENABLE_TCP",
                    {{"SW_OUTPUT(2)", "0"},
                     {"SW_IP_CL_SE(0)", "True"},
                     {"SW_IP_CL_SE(1)", "False"},
                     {"INP_IP_TCP", ""}}},
        SectionCase{"Keyboard", "SW_ENABLE_KB", {{"SW_OUTPUTKB", "0"}, {"SW_OUTPUT(3)", "0"}}},
        SectionCase{"File", "SW_ENABLE_FILE", {{"SW_OUTPUT(1)", "0"}, {"INP_FILE_DIR", ""}}},
        SectionCase{"Plugin", "SW_ENABLE_PLUGIN", {{"VSP_IN_STATUS", "0"}, {"AFF_VSP_IP", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SectionsInUse, ASectionThatStaysOnKeepsItsSettings) {
  model.refresh_sections();
  EXPECT_EQ(model.get(&SerialSection::port), "7");
  EXPECT_EQ(model.get(&TcpSection::address), "10.0.0.5");
  EXPECT_EQ(model.get(&FileSection::path), "C:\\IN.TXT");
  EXPECT_EQ(model.get(&PluginSection::address), "10.0.0.6");
  // The keyboard output switch set in the fixture stays on as well.
  EXPECT_TRUE(model.get(&OutputSection::keyboard));
}

TEST(SectionRefresh, ThePluginSectionSwitchedOnWithoutAnAddressGetsTheLocalPlugin) {
  SettingsModel model;
  define_settings(model);
  connect_section_refresh(model);
  // A blank address counts as none, so switching the section on fills in the local address and the
  // port below.
  model.set(&PluginSection::address, " ");
  model.set(&PluginSection::enabled, true);
  model.refresh_sections();
  EXPECT_EQ(model.get(&PluginSection::address), "127.0.0.1");
  EXPECT_EQ(model.get(&PluginSection::port), "20296");
}

// A load that turns a section off resets it only at its end; an action held
// by the load then finds the channel's settings already reset and runs once.
TEST(SectionRefresh, ALoadResetsAtItsEndBeforeTheHeldActionsRun) {
  SettingsModel model;
  define_settings(model);
  connect_section_refresh(model);
  std::vector<std::string> opened;
  const Registrations held =
      model.add_held_action({&SerialSection::port, &SerialSection::frame_timeout},
                            [&] { opened.push_back(model.get(&SerialSection::port)); });
  model.set_loading(true);
  model.set(&SerialSection::frame_timeout, ".5");
  model.set(&SerialSection::enabled, false);
  model.set(&SerialSection::port, "7");
  // While loading, the held action waits, and the port keeps the loaded 7.
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(model.get(&SerialSection::port), "7");
  model.finish_loading();
  // At the end the reset empties the port first; the action then runs once, although two watched
  // settings changed.
  EXPECT_EQ(opened, (std::vector<std::string>{""}));

  opened.clear();
  model.set_loading(true);
  model.set(&SerialSection::enabled, true);
  model.set(&SerialSection::port, "7");
  model.finish_loading();
  // With the section on there is nothing to reset, and the action sees 7.
  EXPECT_EQ(opened, (std::vector<std::string>{"7"}));
}

}  // namespace
}  // namespace tavrin
