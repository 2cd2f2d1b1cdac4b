// How fast a scan becomes a keystroke: a bar code "5" CR written to a
// pseudo-terminal until an X client of our own receives the key press, once
// through Tavrin (the pty linked as its port 1, end-of-text framing, typed
// by its key sender) and once through the pipeline a user would write by
// hand: a read loop on the device calling `xdotool type`. Both run side by
// side in one run under a private Xvfb; the medians and their ratio are
// printed.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../tests/integration/serial/virtual_serial_pair.h"
#include "platform/x11/x11_desktop.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;
using tavrin::testing::ChildProcess;
using tavrin::testing::VirtualSerialPair;

constexpr char kTitle[] = "Tavrin scan latency";
constexpr int kScans = 200;

std::string general_cfg() {
  std::string text;
  for (int line = 1; line <= 45; ++line) {
    std::string value;
    if (line == 2) value = "9600,None,8,1,.2,13";  // end of text: CR
    if (line >= 14 && line <= 16) value = " 0 ";
    if (line == 17) value = " 1 ";  // keyboard output
    if (line == 34) value = " 0 ";
    if (line == 45) value = "ZAP";
    text += value + "\r\n";
  }
  return text;
}

// Milliseconds from the scan's last byte until the client reported a key.
double milliseconds_to_key(const VirtualSerialPair& device, ChildProcess& client) {
  client.clear_output();
  const auto start = std::chrono::steady_clock::now();
  device.write("5\r");
  const std::string& received = client.read_bytes(1, 5s);
  const std::chrono::duration<double, std::milli> elapsed =
      std::chrono::steady_clock::now() - start;
  if (received.empty() || received[0] != '5') {
    std::fprintf(stderr, "the client received \"%s\" instead of 5\n", received.c_str());
    std::exit(1);
  }
  return elapsed.count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  tavrin::testing::XvfbSession xvfb;
  if (!xvfb.started() || !xvfb.set_keymap("us")) {
    std::fprintf(stderr, "Xvfb could not start\n");
    return 1;
  }
  ChildProcess client({TAVRIN_KEY_REPORT_CLIENT, kTitle}, xvfb.display());
  client.read_until("READY\n", 5s);
  auto desktop = tavrin::X11Desktop::open(xvfb.display());
  if (!desktop || !desktop->activate_by_title(kTitle)) return 1;

  char root_template[] = "/tmp/tavrin-latency-XXXXXX";
  const std::filesystem::path root = ::mkdtemp(root_template);
  std::filesystem::create_directories(root / "Velmora.CFG");
  std::ofstream(root / "Velmora.CFG" / "GENERAL.CFG", std::ios::binary) << general_cfg();
  std::ofstream(root / "Velmora.CFG" / "TOUCHE_REM.CFG", std::ios::binary) << "1\r\n";
  ::setenv("TAVRIN_ROOT", root.c_str(), 1);

  const VirtualSerialPair scanner(root / "ports" / "COM1", root / "peer1");
  const VirtualSerialPair hand_scanner(root / "hand", root / "hand_peer");
  if (!scanner.ready() || !hand_scanner.ready()) return 1;
  ChildProcess tavrin({TAVRIN_BINARY, "--headless"}, xvfb.display());
  const std::string loop = "stty -F " + (root / "hand").string() +
                           " raw -echo; while IFS= read -r -d $'\\r' line; do "
                           "xdotool type -- \"$line\"; done < " +
                           (root / "hand").string();
  ChildProcess hand_made({"bash", "-c", loop}, xvfb.display());

  // Both paths are warm before anything counts.
  for (int i = 0; i < 5; ++i) {
    milliseconds_to_key(scanner, client);
    milliseconds_to_key(hand_scanner, client);
  }
  std::vector<double> through_tavrin;
  std::vector<double> through_xdotool;
  for (int i = 0; i < kScans; ++i) {
    through_tavrin.push_back(milliseconds_to_key(scanner, client));
    client.read_until("<Return>", 5s);  // the CR, typed as Enter
    through_xdotool.push_back(milliseconds_to_key(hand_scanner, client));
  }
  std::filesystem::remove_all(root);

  const double tavrin_ms = median(through_tavrin);
  const double xdotool_ms = median(through_xdotool);
  std::printf("scan to key press, median of %d scans\n", kScans);
  std::printf("tavrin:                 %6.2f ms\n", tavrin_ms);
  std::printf("read loop + xdotool:    %6.2f ms\n", xdotool_ms);
  std::printf("ratio xdotool/tavrin:   %6.2f\n", xdotool_ms / tavrin_ms);
  return 0;
}
