// The whole program, with its real event loop, sockets and files, goes down while lines are
// still arriving. Run under AddressSanitizer, any call into a freed subsystem fails the test.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/windowless_host.h"
#include "wiring/network_wiring.h"
#include "wiring/program.h"

namespace tavrin::testing {
namespace {

class SilentMessageBox : public MessageBox {
 public:
  void show(const std::string&, const std::string&, MessageIcon) override {}
};

class LineCounter : public TraceListener {
 public:
  void trace_line_added(const std::string& line) override {
    if (line.starts_with("RX TCP:")) ++tcp;
    if (line.starts_with("RX FILE:")) ++file;
  }
  int tcp = 0;
  int file = 0;
};

// Lets the event loop run until the condition holds or the seconds are up.
bool run_until(const std::function<bool()>& condition, int seconds) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > seconds * 1000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

class ProgramTeardownTest : public ::testing::Test {
 protected:
  ProgramTeardownTest() {
    root = std::filesystem::temp_directory_path() /
           ("tavrin-teardown-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(root);
    setenv("TAVRIN_ROOT", root.c_str(), 1);
  }
  ~ProgramTeardownTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  // A line more in the watched file of the default configuration.
  void append_to_watched_file(int number) {
    std::ofstream file(root / "FILE_IN_OUT.TXT", std::ios::binary | std::ios::app);
    file << "file line " << number << "\r\n";
  }

  std::filesystem::path root;
  int argc = 1;
  char name[9] = "teardown";
  char* argv[2] = {name, nullptr};
  QCoreApplication application{argc, argv};
};

TEST_F(ProgramTeardownTest, TheProgramGoesDownInTheMiddleOfTrafficAndTouchesNothingFreed) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));

  SilentMessageBox messages;
  LineCounter counter;
  auto program = std::make_unique<Program>(messages);
  const Registration counting = program->core.trace.add_listener(counter);
  program->install_channels();
  WindowlessHost host([] {});
  ASSERT_TRUE(program->app.start(parse_start_options("/#TEARDOWN#"), RunMode::Headless,
                                 &program->mark, root.string(), host));
  SettingsModel& settings = program->app.settings();
  settings.set(&OutputSection::file, false);     // the file is read
  settings.set(&TcpSection::end_of_line, "13");  // every carriage return ends a TCP line
  settings.set(&TcpSection::port, std::to_string(server.serverPort()));
  settings.set(&TcpSection::address, "127.0.0.1");

  // The link tries to connect on its supervisor's tick, every five seconds.
  ASSERT_TRUE(run_until([&] { return server.hasPendingConnections(); }, 15));
  QTcpSocket* peer = server.nextPendingConnection();
  int sent = 0;
  QTimer sender;
  // Bursts with a quiet gap: the link delivers what has arrived once a framing tick is quiet.
  QObject::connect(&sender, &QTimer::timeout, [&] {
    append_to_watched_file(sent);
    if (peer->state() != QAbstractSocket::ConnectedState) return;
    for (int i = 0; i < 5; ++i) peer->write(("tcp line " + std::to_string(sent++) + "\r").c_str());
  });
  sender.start(150);
  ASSERT_TRUE(run_until([&] { return counter.tcp >= 20 && counter.file >= 5; }, 15))
      << counter.tcp << " TCP lines, " << counter.file << " file lines";

  // A subsystem is rebuilt while its lines arrive; the old link closes its connection.
  program->network.reset();
  ASSERT_TRUE(run_until([&] { return peer->state() == QAbstractSocket::UnconnectedState; }, 5));
  program->network = std::make_unique<NetworkWiring>(*program);
  ASSERT_TRUE(run_until([&] { return server.hasPendingConnections(); }, 15));
  peer = server.nextPendingConnection();
  const int file_lines = counter.file;
  const int tcp_lines = counter.tcp;
  ASSERT_TRUE(
      run_until([&] { return counter.tcp > tcp_lines + 20 && counter.file > file_lines; }, 15))
      << counter.tcp - tcp_lines << " TCP lines, " << counter.file - file_lines << " file lines";

  program.reset();
  // The program's end closes its connection; the sender's later lines meet a closed peer.
  ASSERT_TRUE(run_until([&] { return peer->state() == QAbstractSocket::UnconnectedState; }, 5));
  const int sent_at_end = sent;
  peer->abort();
  QTcpSocket late;
  late.connectToHost(QHostAddress::LocalHost, server.serverPort());
  ASSERT_TRUE(run_until([&] { return server.hasPendingConnections(); }, 5))
      << "the loop keeps running after the program is gone";
  EXPECT_GE(sent_at_end, 40);
}

}  // namespace
}  // namespace tavrin::testing
