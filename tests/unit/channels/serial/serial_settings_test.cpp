/*
 * Checks the pure helpers behind the serial settings fields. They join the four list values into a
 * settings text and parse it back, and they turn a timeout text into a framing mode and a repeat
 * window. They also read the end-of-text code and filter keys and field texts as they are typed or
 * when a field is left. Cases are named after their input text through named_by or case_name.
 */
#include "platform/serial_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "case_name.h"
#include "channels/serial/serial_input_filters.h"
#include "channels/serial/serial_settings_text.h"
#include "channels/serial/serial_working_values.h"

namespace tavrin {
namespace {

using testing::case_name;
using testing::named_by;

TEST(SerialSettingsText, JoinsTheListsWithTheParityLetter) {
  // Even becomes E and None becomes N between the baud rate and the data and stop bits.
  EXPECT_EQ(serial_settings_text("19200", "Even", "7", "2"), "19200,E,7,2");
  EXPECT_EQ(serial_settings_text("9600", "None", "8", "1"), "9600,N,8,1");
}

struct SettingsCase {
  const char* text;
  std::optional<SerialSettings> expected;
};

class SerialSettingsParse : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SerialSettingsParse, ReadsOrRefuses) {
  EXPECT_EQ(parse_serial_settings(GetParam().text), GetParam().expected);
}

// Lower-case parity is read as upper case and 1.5 stop bits are accepted; refused are empty text,
// three fields, a trailing comma, a baud rate that is not a number or is zero, parity X, nine data
// bits and three stop bits.
INSTANTIATE_TEST_SUITE_P(
    Texts, SerialSettingsParse,
    ::testing::Values(
        SettingsCase{"19200,E,7,2", SerialSettings{19200, 'E', 7, 2}},
        SettingsCase{"9600,n,8,1", SerialSettings{9600, 'N', 8, 1}},
        SettingsCase{"110,M,5,1.5", SerialSettings{110, 'M', 5, 1.5}},
        SettingsCase{"", std::nullopt}, SettingsCase{"9600,N,8", std::nullopt},
        SettingsCase{"9600,N,8,1,", std::nullopt}, SettingsCase{"fast,N,8,1", std::nullopt},
        SettingsCase{"0,N,8,1", std::nullopt}, SettingsCase{"9600,X,8,1", std::nullopt},
        SettingsCase{"9600,N,9,1", std::nullopt}, SettingsCase{"9600,N,8,3", std::nullopt}),
    named_by(&SettingsCase::text));

struct TimeoutCase {
  const char* timeout;
  bool timeout_mode;
  bool repeat_mode;
  double window;
};

class SerialTimeoutModes : public ::testing::TestWithParam<TimeoutCase> {};

TEST_P(SerialTimeoutModes, SelectFramingAndRepeatWindow) {
  SerialWorkingValues values;
  // Whatever an earlier text selected gives way to the new one.
  values.set_pause_text("999.03");
  values.set_pause_text(GetParam().timeout);
  EXPECT_EQ(values.timeout_mode(), GetParam().timeout_mode);
  EXPECT_EQ(values.repeat_mode(), GetParam().repeat_mode);
  EXPECT_DOUBLE_EQ(values.repeat_window(), GetParam().window);
}

// 999 and 999.x select repeat mode, .2 and 1000 select timeout mode, and 0 or empty select
// neither; after 999., the text 03 gives a 0.3 window, 05 gives 0.5, 3 gives 3 and 25 gives 25,
// while .2 reports a window of 2.
INSTANTIATE_TEST_SUITE_P(
    Texts, SerialTimeoutModes,
    ::testing::Values(TimeoutCase{".2", true, false, 2}, TimeoutCase{"0", false, false, 0},
                      TimeoutCase{"", false, false, 0}, TimeoutCase{"999", false, true, 0},
                      TimeoutCase{"999.03", false, true, 0.3},
                      TimeoutCase{"999.05", false, true, 0.5}, TimeoutCase{"999.3", false, true, 3},
                      TimeoutCase{"999.25", false, true, 25}, TimeoutCase{"1000", true, false, 0}),
    named_by(&TimeoutCase::timeout));

TEST(SerialEtx, IsTheNearestCodeAndNoneOutsideTheCodes) {
  SerialWorkingValues values;
  // Spaces around the code are ignored and 13 gives CR; 300 is past the character codes, so an end
  // of text is set but has no character; empty text sets none.
  values.set_end_of_text(" 13 ");
  EXPECT_EQ(values.etx(), '\r');
  values.set_end_of_text("300");
  EXPECT_TRUE(values.has_etx());
  EXPECT_EQ(values.etx(), std::nullopt);
  values.set_end_of_text("");
  EXPECT_FALSE(values.has_etx());
}

struct KeyCase {
  const char* control;
  char key;
  std::optional<char> inserted;
};

class SerialKeyFilter : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SerialKeyFilter, RefusesCommasAndPickOnlyKeys) {
  EXPECT_EQ(filter_serial_key(GetParam().control, GetParam().key), GetParam().inserted);
}

// In list 0 a comma is refused and digits pass; lists 1 and 3 and the handshaking list take no
// typing; the timeout field turns a comma into a dot; the ETX field takes digits but not a comma.
INSTANTIATE_TEST_SUITE_P(Keys, SerialKeyFilter,
                         ::testing::Values(KeyCase{"INP_COM_CFG_LST(0)", ',', std::nullopt},
                                           KeyCase{"INP_COM_CFG_LST(0)", '5', '5'},
                                           KeyCase{"INP_COM_CFG_LST(1)", 'E', std::nullopt},
                                           KeyCase{"INP_COM_CFG_LST(3)", '2', std::nullopt},
                                           KeyCase{"LST_HANDSHAKING", 'R', std::nullopt},
                                           KeyCase{"INP_COM_CFG_TIMEOUT", ',', '.'},
                                           KeyCase{"INP_COM_CFG_ETX", ',', std::nullopt},
                                           KeyCase{"INP_COM_CFG_ETX", '1', '1'}),
                         [](const auto& info) {
                           // The name joins the control and the key, and the case index goes to
                           // case_name as well.
                           return case_name(std::string(info.param.control) + " " + info.param.key,
                                            info.index);
                         });

struct LeaveCase {
  const char* control;
  const char* typed;
  const char* kept;
};

class SerialLeaveFilter : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(SerialLeaveFilter, KeepsOnlyWhatTheFieldMeans) {
  EXPECT_EQ(filter_serial_field_on_leave(GetParam().control, GetParam().typed), GetParam().kept);
}

// COM3 keeps only its number while another name is kept whole; the timeout field keeps 0.5 from "
// 0.5s", and the ETX field keeps 13 from x13;.
INSTANTIATE_TEST_SUITE_P(Fields, SerialLeaveFilter,
                         ::testing::Values(LeaveCase{"INP_COMMPORT", "COM3", "3"},
                                           LeaveCase{"INP_COMMPORT", "usbscale", "usbscale"},
                                           LeaveCase{"INP_COM_CFG_TIMEOUT", " 0.5s", "0.5"},
                                           LeaveCase{"INP_COM_CFG_ETX", "x13;", "13"}),
                         named_by(&LeaveCase::typed));

}  // namespace
}  // namespace tavrin
