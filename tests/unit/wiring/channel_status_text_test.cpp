/*
 * Table-driven tests of serial_status_text for port "10". Each case builds a SerialDisplay from a
 * colour, an arrow tag and an optional problem. A default display gives no text, the open colour
 * gives "open", and the error colour gives "ERROR". kNoPermission adds a hint for the user.
 */
#include "wiring/channel_status_text.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

struct SerialStatusCase {
  const char* name;
  SerialDisplay display;
  std::string line;
};

class SerialStatusLine : public ::testing::TestWithParam<SerialStatusCase> {};

TEST_P(SerialStatusLine, SaysWhatThePortIsAndWhatTheUserCanDo) {
  EXPECT_EQ(serial_status_text(GetParam().display, "10"), GetParam().line);
}

// Sets only the three fields the cases vary; problem stays empty unless it is given.
SerialDisplay display_of(long colour, const std::string& tag, const std::string& problem = "") {
  SerialDisplay display;
  display.port_colour = colour;
  display.arrow_tag = tag;
  display.problem = problem;
  return display;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SerialStatusLine,
    ::testing::Values(
        SerialStatusCase{"NotShownYet", SerialDisplay{}, ""},
        SerialStatusCase{"Open", display_of(SerialDisplay::kOpenColour, "0"),
                         "SERIAL: port 10 open"},
        SerialStatusCase{"Missing", display_of(SerialDisplay::kErrorColour, "1"),
                         "SERIAL: port 10 ERROR"},
        SerialStatusCase{
            "NoPermission",
            display_of(SerialDisplay::kErrorColour, "1", SerialDisplay::kNoPermission),
            "SERIAL: port 10 ERROR (no permission: add the user to the dialout group)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavrin
