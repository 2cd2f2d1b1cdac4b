/*
 * Checks the plugin link on fake sockets. It covers connecting through the supervisor, packet and
 * raw sending, merging close arrivals, reconnecting after a failure, the INITPLUGIN command, the
 * configuration boxes, the output switch and the bound on unread output. Results are read from the
 * socket's connects and sent records, the link's caption, tooltip and arrow, and the trace.
 */
#include <gtest/gtest.h>

#include "channels/network/output_bound.h"
#include "network_fixture.h"

namespace tavrin::testing {
namespace {

using Lines = std::vector<std::string>;

class PluginLinkTest : public NetworkTest {
 protected:
  // Sets the address and lets one supervisor interval pass so a connect is attempted, then has the
  // fake peer accept it.
  void connect_plugin(const std::string& address) {
    settings.set(&PluginSection::address, address);
    loop.advance(PluginLink::kSupervisorIntervalMs / 1000.0);
    plugin_socket_().peer_accepts();
  }
};

TEST_F(PluginLinkTest, SendsPacketsWithTheirSum) {
  connect_plugin("127.0.0.1");
  // With no port set the link dials 2024. The packet carries the sum of the character codes, 500
  // or 1F4 for Hello, then the terminator.
  EXPECT_EQ(plugin_socket_().connects, Lines({"127.0.0.1:2024"}));
  EXPECT_EQ(link_caption(plugin_link.state()), "CONNECT");
  plugin_link.send("Hello");
  EXPECT_EQ(plugin_socket_().sent, "Hello01F4{PAQ_Tavrin}");
}

TEST_F(PluginLinkTest, FullModeConnectsWithoutTheWordAndSendsRawText) {
  // A full suffix is left off the dialled address and switches to raw text with no sum or
  // terminator.
  connect_plugin("127.0.0.1full");
  EXPECT_EQ(plugin_socket_().connects, Lines({"127.0.0.1:2024"}));
  process("{TX_PLUGIN[Hello]}");
  EXPECT_EQ(plugin_socket_().sent, "Hello");
}

TEST_F(PluginLinkTest, TwoArrivalsCloseTogetherAreOneText) {
  connect_plugin("127.0.0.1");
  plugin_socket_().arrive("AB");
  // The second part arrives 50 ms after the first, close enough to join it, and the 0.3 s wait
  // ends the text.
  loop.advance(0.05);
  plugin_socket_().arrive("CD");
  loop.advance(0.3);
  EXPECT_EQ(typed(), Lines({"ABCD"}));
  EXPECT_EQ(take_trace().front(), "RX PLUGIN:ABCD");
}

TEST_F(PluginLinkTest, AnAddressOfZeroNeverConnectsAndTheArrowBlinks) {
  settings.set(&PluginSection::enabled, true);
  // An address of 0 keeps the link from dialling for 20 s of ticks, even though it is enabled.
  settings.set(&PluginSection::address, "0");
  loop.advance(20);
  EXPECT_TRUE(plugin_socket_().connects.empty());
  EXPECT_TRUE(plugin_link.arrow_blinking());
}

TEST_F(PluginLinkTest, ALostLinkIsClosedThenConnectedOnTheNextTicks) {
  connect_plugin("127.0.0.1");
  plugin_socket_().fail("reset by peer");
  EXPECT_EQ(plugin_link.tooltip(), "reset by peer");
  EXPECT_EQ(link_caption(plugin_link.state()), "ERROR");
  // After a failure the supervisor first closes the half-open socket, then connects on a later
  // tick, and each step shows in the tooltip.
  plugin_socket_().connect("stuck", 1);  // the socket is left halfway
  loop.advance(5);
  EXPECT_EQ(plugin_link.tooltip(), "TRY TO:Close");
  loop.advance(5);
  EXPECT_EQ(plugin_link.tooltip(), "TRY TO:Connect");
}

TEST_F(PluginLinkTest, InitPluginRetunesAndConnectsAtOnce) {
  // INITPLUGIN stores address and port and dials at once instead of waiting for the supervisor.
  process("{INITPLUGIN[127.0.0.1,20296]}");
  EXPECT_EQ(settings.get(&PluginSection::address), "127.0.0.1");
  EXPECT_EQ(plugin_socket_().connects, Lines({"127.0.0.1:20296"}));
  EXPECT_EQ(link_caption(plugin_link.state()), "MANUAL_INIT");
  process("{INITPLUGIN[,]}");
  EXPECT_EQ(settings.get(&PluginSection::port), "20296") << "blank fields keep the values";
}

TEST_F(PluginLinkTest, TheConfigurationBoxesSetAddressAndPort) {
  // Answers are used in order, address then port.
  input_box.answers = {"127.0.0.1", "5000"};
  plugin_link.configure();
  EXPECT_EQ(settings.get(&PluginSection::address), "127.0.0.1");
  EXPECT_EQ(settings.get(&PluginSection::port), "5000");
  EXPECT_EQ(link_caption(plugin_link.state()), "INIT");
  ASSERT_EQ(input_box.questions.size(), 2u);
  EXPECT_EQ(input_box.questions[0].title, "IP ADDRESS ?");
  // An address of 0 asks only the address question, so the count rises by one.
  input_box.answers = {"0"};
  plugin_link.configure();
  EXPECT_EQ(input_box.questions.size(), 3u) << "no port question for a disabled link";
}

// The switch is followed through every way it changes: a setting, the button, a stored file's
// value.
TEST_F(PluginLinkTest, LinesGoToThePluginOnlyWhileItsOutputSwitchIsOn) {
  // Processed lines reach the plugin only through this port.
  core.ports.plugin = &plugin_link;
  connect_plugin("127.0.0.1full");
  process("a");
  // The setting turns output on (b sent), the button turns it off (c held), a stored value with
  // spaces turns it on again (d sent), and 0 ends it (e held).
  settings.set(&PluginSection::input_status, "1");
  process("b");
  plugin_link.toggle_output();
  process("c");
  settings.store(settings.control_of(&PluginSection::input_status), " 1 ");
  process("d");
  settings.set(&PluginSection::input_status, "0");
  process("e");
  EXPECT_EQ(plugin_socket_().sent, "bd");
}

TEST_F(PluginLinkTest, SendingWhileTheLinkIsDownSendsNothing) {
  plugin_link.send("lost");
  EXPECT_EQ(plugin_socket_().sent, "");
}

// A plugin that stops reading costs a bounded amount: past the bound the link is closed and
// connected again by the supervisor.
TEST_F(PluginLinkTest, APluginThatDoesNotReadIsDroppedAtTheBoundAndConnectedAgain) {
  connect_plugin("127.0.0.1full");
  // One byte under the bound the text is still sent. At the bound the link closes instead, blinks
  // and traces, and the next supervisor interval dials again.
  plugin_socket_().waiting_output = kMaxWaitingOutput - 1;
  plugin_link.send("a");
  EXPECT_EQ(plugin_socket_().sent, "a") << "up to the bound it waits";
  plugin_socket_().waiting_output = kMaxWaitingOutput;
  plugin_link.send("b");
  EXPECT_EQ(plugin_socket_().sent, "a");
  EXPECT_EQ(plugin_socket_().state(), SocketState::Closed);
  EXPECT_EQ(link_caption(plugin_link.state()), "CLOSE");
  EXPECT_TRUE(plugin_link.arrow_blinking());
  EXPECT_TRUE(traced_line_starting("PLUGIN:127.0.0.1 does not read"));
  loop.advance(PluginLink::kSupervisorIntervalMs / 1000.0);
  EXPECT_EQ(plugin_socket_().connects.size(), 2u);
}

}  // namespace
}  // namespace tavrin::testing
