#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config_files/setting_catalogue.h"
#include "settings/settings_model.h"

namespace tavrin {
namespace {

// A text given to a switch, or a switch given to a text, does not compile.
template <class Field, class Value>
concept Settable = requires(SettingsModel& model, Field field, Value value) {
  model.set(field, value);
};
static_assert(Settable<bool SerialSection::*, bool>);
static_assert(Settable<std::string SerialSection::*, std::string>);
static_assert(!Settable<bool SerialSection::*, const char*>);
static_assert(!Settable<std::string SerialSection::*, bool>);

class TypedSettings : public ::testing::Test {
 protected:
  TypedSettings() { define_settings(model); }
  SettingsModel model;
};

TEST_F(TypedSettings, AFieldAndItsControlNameReachTheSameSetting) {
  model.set(&SerialSection::port, "7");
  EXPECT_EQ(model.stored("INP_COMMPORT"), "7");
  model.store("INP_PREFIX", "<");
  EXPECT_EQ(model.get(&ProcessingSection::prefix), "<");
  model.set(&SerialSection::rts, false);
  EXPECT_EQ(model.stored("SW_RTS"), "0");
  EXPECT_EQ(model.control_of(&OutputSection::keyboard), "SW_OUTPUT(3)");
}

struct SwitchText {
  const char* text;
  bool on;
};

class SwitchTexts : public TypedSettings, public ::testing::WithParamInterface<SwitchText> {};

// A stored file or an older window may hold any of these; the switch reads them all.
TEST_P(SwitchTexts, AStoredTextReadsAsOnOrOff) {
  model.store("SW_DTR", GetParam().text);
  EXPECT_EQ(model.get(&SerialSection::dtr), GetParam().on);
  EXPECT_EQ(model.read<SerialSection>().dtr, GetParam().on);
  EXPECT_EQ(model.stored("SW_DTR"), GetParam().text);  // kept as stored, for the next save
}

INSTANTIATE_TEST_SUITE_P(Texts, SwitchTexts,
                         ::testing::Values(SwitchText{"1", true}, SwitchText{"-1", true},
                                           SwitchText{"True", true}, SwitchText{" true ", true},
                                           SwitchText{"0", false}, SwitchText{"False", false},
                                           SwitchText{"", false}, SwitchText{"yes", false}));

TEST_F(TypedSettings, ASwitchOfAnOptionGroupClearsTheOthers) {
  model.set(&TcpSection::server, true);
  EXPECT_FALSE(model.get(&TcpSection::client));
  EXPECT_EQ(model.stored("SW_IP_CL_SE(0)"), "False");
  EXPECT_EQ(model.stored("SW_IP_CL_SE(1)"), "True");
  model.set(&TcpSection::client, true);
  EXPECT_FALSE(model.read<TcpSection>().server);
}

TEST_F(TypedSettings, ASectionIsReadWithItsCurrentValuesAndItsDefaultsElsewhere) {
  model.set(&TcpSection::address, "10.0.0.5");
  model.store("INP_IP_PORT", "4000");
  model.set(&TcpSection::phone_rewrite, true);
  const TcpSection tcp = model.read<TcpSection>();
  EXPECT_EQ(tcp.address, "10.0.0.5");
  EXPECT_EQ(tcp.port, "4000");
  EXPECT_TRUE(tcp.phone_rewrite);
  EXPECT_EQ(tcp.end_of_line, TcpSection{}.end_of_line);
  EXPECT_TRUE(tcp.enabled);
  // The window defaults are the structs' initial values.
  EXPECT_EQ(model.read<SerialSection>().frame_timeout, ".2");
  EXPECT_EQ(model.read<ProgramSection>().configuration_password, kBuiltInPassword);
}

// Members of the same name and type in different sections are different settings.
TEST_F(TypedSettings, AnActionFollowsItsOwnFieldOnly) {
  std::vector<std::string> runs;
  Registrations actions;
  actions += model.add_action(&TcpSection::port, [&] { runs.push_back("tcp"); });
  actions += model.add_action(&PluginSection::port, [&] { runs.push_back("plugin"); });
  actions += model.add_action(&SerialSection::enabled, [&] { runs.push_back("serial"); });
  model.set(&PluginSection::port, "20296");
  model.store("INP_IP_PORT", "4000");  // a change from the window or a file
  model.set(&TcpSection::enabled, false);
  model.set(&SerialSection::enabled, false);
  EXPECT_EQ(runs, (std::vector<std::string>{"plugin", "tcp", "serial"}));
}

}  // namespace
}  // namespace tavrin
