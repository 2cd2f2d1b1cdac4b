/*
 * Checks three helpers of the network channel with parameterised and plain tests: removing sender
 * tags while remembering the last sender, building a plugin packet, and reading the framing mode
 * from a setting text.
 */
#include "channels/network/search_ip.h"

#include <gtest/gtest.h>

#include "case_name.h"
#include "channels/network/framing_mode.h"
#include "channels/network/plugin_packet.h"

namespace tavrin {
namespace {

using testing::named_by;

struct SearchCase {
  std::string text;
  std::string returned;
  std::string last_peer;
};

class SearchIpTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchIpTest, RemovesEveryTagAndKeepsTheLastAddress) {
  // The test starts with a known peer, so a text without a complete tag shows it left unchanged.
  std::string last_peer = "10.10.10.10";
  EXPECT_EQ(strip_sender_tags(GetParam().text, last_peer), GetParam().returned);
  EXPECT_EQ(last_peer, GetParam().last_peer);
}

// Tags may sit anywhere in the text and may repeat, and the last one wins. An unterminated tag
// stays in the text.
INSTANTIATE_TEST_SUITE_P(
    Tags, SearchIpTest,
    ::testing::Values(SearchCase{"plain", "plain", "10.10.10.10"},
                      SearchCase{sender_tag("10.0.0.2") + "AB", "AB", "10.0.0.2"},
                      SearchCase{sender_tag("1.1.1.1") + sender_tag("2.2.2.2") + "x", "x",
                                 "2.2.2.2"},
                      SearchCase{"a[[**RXIP:3.3.3.3**]]b", "ab", "3.3.3.3"},
                      SearchCase{"[[**RXIP:no end", "[[**RXIP:no end", "10.10.10.10"}),
    named_by(&SearchCase::returned));

struct PacketCase {
  std::string payload;
  std::string packet;
};

class PluginPacketTest : public ::testing::TestWithParam<PacketCase> {};

TEST_P(PluginPacketTest, CarriesTheSumOfTheCodesAndTheTerminator) {
  EXPECT_EQ(plugin_packet(GetParam().payload), GetParam().packet);
}

// Each sum is four hex digits: abc gives 97+98+99 = 294, written 0126, and an empty payload gives
// 0000.
INSTANTIATE_TEST_SUITE_P(
    Sums, PluginPacketTest,
    ::testing::Values(PacketCase{"Hello", "Hello01F4{PAQ_Tavrin}"},
                      PacketCase{"abc", "abc0126{PAQ_Tavrin}"}, PacketCase{"", "0000{PAQ_Tavrin}"},
                      // 300 x 255 = 76500 = 12AD4: the first four digits.
                      PacketCase{std::string(300, '\xFF'),
                                 std::string(300, '\xFF') + "12AD{PAQ_Tavrin}"}),
    named_by(&PacketCase::payload));

TEST(FramingModeTest, ReadsTheEndOfTextCodeOrTheQuietPeriod) {
  // A number is trimmed and rounded, so 2.6 gives 3, while a code of 300 reads as -1. A leading T
  // sets a quiet period in ms and no end code.
  EXPECT_FALSE(read_framing_mode("").end_of_text);
  EXPECT_EQ(read_framing_mode(" 13 ").end_of_text, 13);
  EXPECT_EQ(read_framing_mode("2.6").end_of_text, 3);
  EXPECT_EQ(read_framing_mode("300").end_of_text, -1);
  EXPECT_EQ(read_framing_mode("T1000").interval_ms, 1000);
  EXPECT_FALSE(read_framing_mode("T1000").end_of_text);
  EXPECT_EQ(read_framing_mode("T0").interval_ms, 0);
}

}  // namespace
}  // namespace tavrin
