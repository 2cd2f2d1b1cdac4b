/*
 * Drives the TCP link through a simulated event loop and the fake sockets of NetworkTest. Bytes
 * are pushed in with arrive and virtual time is moved with loop.advance. The texts handed on are
 * read back through typed(). The framing tests check how arrivals are joined into texts, either by
 * a quiet period or by an end-of-text code, and how the phone rewrite, filler removal, peer
 * markers and the receive buffer limit act on them. The server tests give each accepted client an
 * element of its own. The supervisor and command tests cover reconnection every five seconds and
 * the TX_TCP and TX_UDP commands.
 */
#include <gtest/gtest.h>

#include "channels/network/output_bound.h"
#include "channels/network/received_data.h"
#include "network_fixture.h"

namespace tavrin::testing {
namespace {

using Lines = std::vector<std::string>;

class TcpFramingTest : public NetworkTest {};

// Two arrivals 50 ms apart make one text, and the wait is counted from the last arrival. The text
// therefore appears between 100 and 200 ms after DEF, not 100 ms after ABC.
TEST_F(TcpFramingTest, ArrivalsCloseTogetherAreDeliveredAsOneTextAfterAQuietTick) {
  connect_client();
  tcp_socket_().arrive("ABC");
  loop.advance(0.05);
  tcp_socket_().arrive("DEF");
  // The loop below steps 1 ms at a time so the delivery time is measured to the millisecond. The
  // 1000 ms cap ends it if nothing is ever delivered.
  const int64_t last_arrival = loop.now_ms();
  while (typed().empty() && loop.now_ms() - last_arrival < 1000) loop.advance(0.001);
  EXPECT_EQ(typed(), Lines({"ABCDEF"}));
  EXPECT_GE(loop.now_ms() - last_arrival, 100);
  EXPECT_LE(loop.now_ms() - last_arrival, 200);
}

TEST_F(TcpFramingTest, ASingleArrivalWaitsOneQuietPeriodNotTwo) {
  connect_client();
  tcp_socket_().arrive("5");
  // With a single arrival the text must come out before 150 ms. That rules out a second quiet
  // period being waited after the first one ends.
  const int64_t arrival = loop.now_ms();
  while (typed().empty() && loop.now_ms() - arrival < 1000) loop.advance(0.001);
  EXPECT_EQ(typed(), Lines({"5"}));
  EXPECT_GE(loop.now_ms() - arrival, 100);
  EXPECT_LT(loop.now_ms() - arrival, 150);
}

TEST_F(TcpFramingTest, EndOfTextModeDeliversUpToTheCharacterAndKeepsTheRestForAsLongAsItTakes) {
  settings.set(&TcpSection::end_of_line, "13");
  connect_client();
  tcp_socket_().arrive("A\rB");
  loop.advance(60);
  EXPECT_EQ(typed(), Lines({"A\r"}));
  // This carriage return completes the held B, so bytes kept from the first arrival begin the
  // second text.
  tcp_socket_().arrive("\r");
  loop.advance(0.3);
  EXPECT_EQ(typed(), Lines({"A\r", "B\r"}));
}

TEST_F(TcpFramingTest, TheTSyntaxSetsTheQuietPeriod) {
  // T1000 makes the quiet period 1000 ms: nothing is out at 900 ms and X is out by 1100 ms.
  settings.set(&TcpSection::end_of_line, "T1000");
  connect_client();
  tcp_socket_().arrive("X");
  loop.advance(0.9);
  EXPECT_TRUE(typed().empty());
  loop.advance(0.2);
  EXPECT_EQ(typed(), Lines({"X"}));
  // Without the T syntax the quiet period is a tenth of a second again.
  settings.set(&TcpSection::end_of_line, "");
  tcp_socket_().arrive("Y");
  loop.advance(0.25);
  EXPECT_EQ(typed(), Lines({"X", "Y"}));
}

TEST_F(TcpFramingTest, PhoneModeTurnsParenthesesIntoBraces) {
  settings.set(&TcpSection::phone_rewrite, true);
  connect_client();
  tcp_socket_().arrive("((x))(TAB)");
  // Doubled parentheses become single ones and single ones become braces. So ((x)) gives (x) and
  // (TAB) gives {TAB}.
  loop.advance(0.3);
  EXPECT_EQ(typed(), Lines({"(x){TAB}"}));
}

// The rewrite comes before the cut: an end of text the phone writes as "(" is
// found, and bytes kept for the next text are not rewritten a second time.
TEST_F(TcpFramingTest, PhoneModeRewritesBeforeTheEndOfTextIsSought) {
  settings.set(&TcpSection::phone_rewrite, true);
  settings.set(&TcpSection::end_of_line, "123");  // "{"
  connect_client();
  tcp_socket_().arrive("A(B((C");
  loop.advance(0.3);
  // After the rewrite, A(B((C reads A{B(C, so the first text is cut after the brace and B(C is
  // kept. Then ")(" arrives and becomes "}{", giving B(C}{. Had the kept ( been rewritten again it
  // would have become { and cut the text at B{.
  EXPECT_EQ(typed(), Lines({"A{"}));
  tcp_socket_().arrive(")(");
  loop.advance(0.3);
  EXPECT_EQ(typed(), Lines({"A{", "B(C}{"}));
}

TEST_F(TcpFramingTest, FillerBytesAreRemovedAndNothingElse) {
  // Only the whole six-byte filler sequence is removed. Its first two bytes alone, followed by
  // other data, stay in the text.
  const std::string filler = "\xFE\xF8\x08\x02\x04\x03";
  connect_client();
  tcp_socket_().arrive("A" + filler + "B\xFE\xF8" + filler);
  loop.advance(0.3);
  EXPECT_EQ(typed(), Lines({"AB\xFE\xF8"}));
}

TEST_F(TcpFramingTest, APeerMarkerIsAnsweredAndItsCodesDecoded) {
  connect_client();
  tcp_socket_().arrive(kPeerMarker + "A[13]B[256]");
  // The link answers with the same marker. [13] is turned into a carriage return, while [256] is
  // left as written.
  loop.advance(0.3);
  EXPECT_EQ(tcp_socket_().sent, kPeerMarker);
  EXPECT_EQ(typed(), Lines({"A\rB[256]"}));
}

TEST_F(TcpFramingTest, ABufferThatNeverSeesItsEndOfTextIsBoundedAndDeliveredWithATrace) {
  settings.set(&TcpSection::end_of_line, "3");
  connect_client();
  const std::string chunk(64 * 1024, 'x');
  // 64 KiB chunks are sent until more than kLimit bytes have arrived, with no end of text among
  // them. The buffer is then delivered at once as a piece of exactly kLimit, and the chunk that
  // passed it as a second piece, with a trace.
  for (size_t sent = 0; sent <= ReceiveBuffer::kLimit; sent += chunk.size())
    tcp_socket_().arrive(chunk);
  ASSERT_EQ(typed().size(), 2u) << "delivered in pieces of at most the limit";
  EXPECT_EQ(typed()[0].size(), ReceiveBuffer::kLimit);
  EXPECT_EQ(typed()[1].size(), chunk.size());
  EXPECT_TRUE(traced_line_starting("TCP:receive buffer over"));
  // After the overflow the buffer starts afresh, so this end of text delivers only what came after
  // it.
  tcp_socket_().arrive("end\x03");
  loop.advance(0.3);
  EXPECT_EQ(typed().back(), "end\x03");
}

TEST_F(TcpFramingTest, OneLargeArrivalIsDeliveredInPiecesOfAtMostTheLimit) {
  connect_client();
  for (const char* etx : {"", "3"}) {
    settings.set(&TcpSection::end_of_line, etx);
    const size_t limit = ReceiveBuffer::kLimit;
    // 3 * limit + 5 x's plus the end byte make 3 * limit + 6 bytes. They come out as three full
    // pieces and a last one of 6. This holds both with the quiet period (empty setting) and with
    // end of text 3.
    tcp_socket_().arrive(std::string(3 * limit + 5, 'x') + "\x03");
    loop.advance(0.3);
    std::vector<size_t> sizes;
    for (const std::string& text : typed()) sizes.push_back(text.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{limit, limit, limit, 6})) << "ETX " << etx;
    // Clearing the journal lets the second pass see only its own pieces in typed().
    journal.entries.clear();
  }
}

class TcpServerTest : public NetworkTest {
 protected:
  // Every server test starts with the link switched to server mode.
  TcpServerTest() { select_server(); }
};

TEST_F(TcpServerTest, ListensOnThePortAndShowsItsOwnAddress) {
  // Setting the port makes the socket listen on it. The address field then shows the machine's own
  // address and cannot be edited in this mode.
  settings.set(&TcpSection::port, "4444");
  EXPECT_EQ(tcp_socket_().listen_port, 4444);
  EXPECT_EQ(settings.get(&TcpSection::address), "192.0.2.10");
  EXPECT_FALSE(tcp_link.address_field_enabled());
  EXPECT_EQ(tcp_link.status().caption(), "LISTEN");
}

TEST_F(TcpServerTest, ClientsGetElementsOfTheirOwnAndTheCountFollowsThem) {
  const std::vector<std::string> expected = {"01 CONNECTED", "02 CONNECTED", "03 CONNECTED"};
  for (int i = 0; i < 3; ++i) {
    // Each accepted client raises the two-digit count in the caption.
    tcp_socket_().request_from("127.0.0." + std::to_string(i + 2));
    EXPECT_EQ(tcp_link.status().caption(), expected[i]);
  }
  const size_t sockets_made = sockets.tcp.size();
  EXPECT_EQ(tcp_link.status().colour, StatusColour::LightGreen);
  // Closing all three brings the count back to 00 and stops the arrow blinking. The next client
  // then takes a free element instead of a new socket.
  for (size_t i = 0; i < 3; ++i) element(i).peer_closes();
  EXPECT_EQ(tcp_link.status().caption(), "00 CONNECTED");
  EXPECT_FALSE(tcp_link.status().arrow_blinking);
  tcp_socket_().request_from("127.0.0.9");
  EXPECT_EQ(tcp_link.status().caption(), "01 CONNECTED");
  EXPECT_EQ(sockets.tcp.size(), sockets_made) << "a free element is used again";
}

TEST_F(NetworkTest, TheTcpPeerStartsWithItsInitialCaption) {
  // {TCP_ADR} expands to the link's initial peer value before any client has sent a text.
  EXPECT_EQ(process("{TCP_ADR}"), "10.10.10.10");
}

TEST_F(TcpServerTest, TheSenderOfTheLastDeliveredTextIsKnown) {
  tcp_socket_().request_from("10.0.0.1");
  tcp_socket_().request_from("10.0.0.2");
  element(0).arrive("one");
  loop.advance(0.3);
  element(1).arrive("two");
  loop.advance(0.3);
  EXPECT_EQ(typed(), Lines({"one", "two"}));
  // {TCP_ADR} follows the sender of the last text delivered, here the second client.
  EXPECT_EQ(process("{TCP_ADR}"), "10.0.0.2");
}

TEST_F(TcpServerTest, PiecesOfTwoClientsNeverMix) {
  settings.set(&TcpSection::end_of_line, "13");
  tcp_socket_().request_from("10.0.0.1");
  tcp_socket_().request_from("10.0.0.2");
  element(0).arrive("AB");
  element(1).arrive("XY\r");
  element(0).arrive("CD\r");
  loop.advance(0.3);
  // Each element keeps its own buffer, so the first client's AB and CD join into one text although
  // the second client's text arrived between them.
  EXPECT_EQ(typed(), Lines({"ABCD\r", "XY\r"}));
  EXPECT_EQ(tcp_link.last_peer(), "10.0.0.2");
}

// A client that sends and closes at once: its bytes and its close may still
// be queued when the next client is accepted on the same element.
TEST_F(TcpServerTest, TheLastBytesOfAClientThatLeftAreDeliveredBeforeItsElementIsReused) {
  settings.set(&TcpSection::end_of_line, "13");
  tcp_socket_().request_from("10.0.0.1");
  // The first client's bytes and its close are queued here. Accepting the second client on element
  // 0 must first deliver them, so that T1-001 comes out ahead of T2-001.
  element(0).peer_sends_and_leaves("T1-001\r");
  tcp_socket_().request_from("10.0.0.2");
  element(0).arrive("T2-001\r");
  loop.advance(0.3);
  EXPECT_EQ(typed(), Lines({"T1-001\r", "T2-001\r"}));
  EXPECT_EQ(tcp_link.last_peer(), "10.0.0.2");
}

TEST_F(TcpServerTest, ATextWithoutItsEndOfTextIsDeliveredWhenItsClientLeaves) {
  settings.set(&TcpSection::end_of_line, "13");
  tcp_socket_().request_from("10.0.0.1");
  element(0).arrive("A\rpart");
  element(0).peer_closes();
  // The close delivers both the completed text and the partial one at once, without advancing the
  // loop. A later advance delivers nothing more.
  EXPECT_EQ(typed(), Lines({"A\r", "part"}));
  EXPECT_TRUE(traced_line_starting("TCP:client 10.0.0.1 left without an end of text"));
  loop.advance(1);
  EXPECT_EQ(typed().size(), 2u);
}

TEST_F(TcpServerTest, ASenderTagInTheDataDoesNotHideTheRealSender) {
  tcp_socket_().request_from("10.0.0.1");
  // The tag is stripped from the text, but last_peer still names the address of the connection
  // itself.
  element(0).arrive("[[**RXIP:6.6.6.6**]]data");
  loop.advance(0.3);
  EXPECT_EQ(typed(), Lines({"data"}));
  EXPECT_EQ(tcp_link.last_peer(), "10.0.0.1");
}

TEST_F(TcpServerTest, SendingReachesEveryConnectedClient) {
  tcp_socket_().request_from("10.0.0.1");
  tcp_socket_().request_from("10.0.0.2");
  // The closed element is skipped by send; only clients still connected receive the bytes.
  element(1).peer_closes();
  tcp_link.send("hi");
  EXPECT_EQ(element(0).sent, "hi");
  EXPECT_EQ(element(1).sent, "");
}

// A peer that stops reading costs a bounded amount: past the bound it is dropped.
TEST_F(TcpServerTest, AClientThatDoesNotReadIsDroppedAtTheBoundAndTheOthersGoOn) {
  tcp_socket_().request_from("10.0.0.1");
  tcp_socket_().request_from("10.0.0.2");
  // With kMaxWaitingOutput - 1 bytes waiting, the client still gets the data. At kMaxWaitingOutput
  // it is closed instead, while the other client receives both sends and the count drops to one.
  element(0).waiting_output = kMaxWaitingOutput - 1;
  tcp_link.send("a");
  EXPECT_EQ(element(0).sent, "a") << "up to the bound it waits";
  element(0).waiting_output = kMaxWaitingOutput;
  tcp_link.send("b");
  EXPECT_EQ(element(0).sent, "a");
  EXPECT_EQ(element(0).state(), SocketState::Closed);
  EXPECT_EQ(element(1).sent, "ab");
  EXPECT_EQ(tcp_link.status().caption(), "01 CONNECTED");
  EXPECT_TRUE(traced_line_starting("TCP:10.0.0.1 does not read"));
}

TEST_F(NetworkTest, AServerThatDoesNotReadIsDroppedAndConnectedAgainLater) {
  connect_client();
  // In client mode the same bound closes the connection to the server. The supervisor's next run,
  // kSupervisorIntervalMs later, makes the second connect.
  tcp_socket_().waiting_output = kMaxWaitingOutput;
  tcp_link.send("x");
  EXPECT_EQ(tcp_socket_().sent, "");
  EXPECT_EQ(tcp_socket_().state(), SocketState::Closed);
  EXPECT_EQ(tcp_link.status().caption(), "CLOSE");
  EXPECT_TRUE(traced_line_starting("TCP:127.0.0.1 does not read"));
  loop.advance(TcpLink::kSupervisorIntervalMs / 1000.0);
  EXPECT_EQ(tcp_socket_().connects.size(), 2u);
}

class TcpSupervisorTest : public NetworkTest {};

TEST_F(TcpSupervisorTest, ALostConnectionIsRetriedEveryFiveSeconds) {
  // The supervisor ticks every 5 s. After a close it tries to connect, and a refusal shows ERROR
  // with the reason as tooltip. The next tick tries again, which is the third connect counting the
  // one from connect_client.
  connect_client();
  EXPECT_EQ(tcp_link.status().caption(), "CONNECT");
  tcp_socket_().peer_closes();
  EXPECT_EQ(tcp_link.status().caption(), "CLOSE");
  EXPECT_TRUE(tcp_link.status().arrow_blinking);
  loop.advance(5);
  EXPECT_EQ(tcp_link.status().caption(), "TRY:Connect");
  tcp_socket_().fail("Connection refused");
  EXPECT_EQ(tcp_link.status().caption(), "ERROR");
  EXPECT_EQ(tcp_link.status().tooltip, "Connection refused");
  loop.advance(5);
  EXPECT_EQ(tcp_socket_().connects.size(), 3u);
  EXPECT_EQ(tcp_socket_().connects.back(), "127.0.0.1:3333");
}

TEST_F(TcpSupervisorTest, AConnectionStuckHalfwayIsClosedWithADatagramToTheServer) {
  // With an address set and no connect completing, the first tick starts a connect. The second
  // finds it still pending, closes it and sends one datagram, a fixed prefix followed by the
  // address, to the server's host. The third tick connects again.
  settings.set(&TcpSection::address, "127.0.0.1");
  loop.advance(5);
  loop.advance(5);
  EXPECT_EQ(tcp_link.status().caption(), "TRY:Close");
  ASSERT_EQ(udp_socket_().datagrams.size(), 1u);
  EXPECT_EQ(udp_socket_().datagrams[0].host, "127.0.0.1");
  EXPECT_EQ(udp_socket_().datagrams[0].bytes,
            "\xFE\xFF\x06"
            "127.0.0.1");
  loop.advance(5);
  EXPECT_EQ(tcp_link.status().caption(), "TRY:Connect");
}

TEST_F(TcpSupervisorTest, NoAddressMeansNoConnection) {
  // Both settings count as no address, so ten seconds of ticks for each make no connect.
  for (const char* address : {"", "0.0.0.0"}) {
    settings.set(&TcpSection::address, address);
    loop.advance(10);
  }
  EXPECT_TRUE(tcp_socket_().connects.empty());
}

TEST_F(TcpSupervisorTest, AServerSocketThatStoppedListeningIsArmedAgain) {
  // The listening socket is closed by hand; the next supervisor tick puts it back into the
  // Listening state.
  select_server();
  tcp_socket_().close();
  loop.advance(5);
  EXPECT_EQ(tcp_socket_().state(), SocketState::Listening);
}

class NetworkCommandTest : public NetworkTest {};

TEST_F(NetworkCommandTest, TxTcpSendsWhateverTheOutputSwitchSays) {
  connect_client();
  // TX_TCP sends even with the TCP output switch off. It expands to nothing in the processed line.
  core.switches.tcp = false;
  EXPECT_EQ(process("a{TX_TCP[x,y]}b"), "ab");
  EXPECT_EQ(tcp_socket_().sent, "x,y");
}

TEST_F(NetworkCommandTest, APeersCommasCannotChooseTheUdpTargetOrCount) {
  // The received text reaches the rule as RX_DATA, one argument whose commas are not split. So the
  // datagram carries the whole text and goes to the port written in the rule, not to one named in
  // the data.
  add_rule("{ALL_RX}", "{TX_UDP[RX_DATA,127.0.0.1,47598]}");
  process("x,127.0.0.1,47597,1000000", Source::Tcp);
  ASSERT_EQ(udp_socket_().datagrams.size(), 1u);
  EXPECT_EQ(udp_socket_().datagrams[0].bytes, "x,127.0.0.1,47597,1000000");
  EXPECT_EQ(udp_socket_().datagrams[0].port, 47598);
}

TEST_F(NetworkCommandTest, TheUdpCountIsCappedWithATrace) {
  // A count of a million is cut to kMaxUdpCount datagrams, and a line starting UDP: is traced.
  process("{TX_UDP[p,127.0.0.1,4000,1000000]}");
  EXPECT_EQ(udp_socket_().datagrams.size(), static_cast<size_t>(TcpLink::kMaxUdpCount));
  EXPECT_TRUE(traced_line_starting("UDP:"));
}

TEST_F(NetworkCommandTest, TxUdpSendsTheCountOfDatagramsAndAtLeastOne) {
  // Without a count one datagram is sent and a count of 3 sends three, four in all.
  process("{TX_UDP[ping,127.0.0.1,4000]}");
  process("{TX_UDP[pong,127.0.0.1,4001,3]}");
  ASSERT_EQ(udp_socket_().datagrams.size(), 4u);
  EXPECT_EQ(udp_socket_().datagrams[0].bytes, "ping");
  EXPECT_EQ(udp_socket_().datagrams[0].port, 4000);
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(udp_socket_().datagrams[i].bytes, "pong");
    EXPECT_EQ(udp_socket_().datagrams[i].host, "127.0.0.1");
    EXPECT_EQ(udp_socket_().datagrams[i].port, 4001);
  }
}

}  // namespace
}  // namespace tavrin::testing
