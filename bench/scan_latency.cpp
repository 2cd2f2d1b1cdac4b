// How fast a scan becomes a keystroke: a bar code "5" CR written to a
// pseudo-terminal until an X client reads the KeyPress of "5", side by side
// in one run for
// - Tavrin: `tavrin --headless`, the port linked as ports/COM1 to a socat
//   pseudo-terminal, end-of-text character 13, keyboard output on;
// - the pipeline a user would write by hand: a shell loop reading the device
//   line by line (the terminal turns CR into a line end) and calling
//   `xdotool type` with the code and a CR (typed as Return);
// - the floor: the least a program can do, our raw XTest sender reading the
//   device and sending the keys of whatever each read returns;
// - the Qt floor: the same work in a Qt program made like the headless Tavrin
//   (QCoreApplication, QSerialPort), what being a Qt program costs;
// - both floors again with NumLock turned on before the keys and off after
//   them, as Tavrin's typing does for every line on this display (it starts
//   with NumLock off): the least a program typing by those rules can do.
// All type "5" and then Return (the CR of the scan), into the same report
// client under a private Xvfb; they are measured in turn, each scan
// waiting for its Return, so all see the same machine. Prints the median
// and 90th percentile of each, and the pipeline's and Tavrin's median over
// its median.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config_files.h"
#include "platform/x11/x11_desktop.h"
#include "virtual_serial_pair.h"
#include "x_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using tavrin::testing::ChildProcess;
using tavrin::testing::VirtualSerialPair;

constexpr char kTitle[] = "Tavrin scan latency";
constexpr int kWarmUp = 20;
constexpr int kScans = 300;

long long monotonic_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// A program started with DISPLAY and TAVRIN_ROOT set, standard input from
// /dev/null and standard output thrown away (a trace written into a pipe
// nobody reads would stop it once the pipe is full); standard error goes to
// `error_file`. Stopped with SIGTERM when the object goes.
class Program {
 public:
  Program(const std::vector<std::string>& argv, const std::string& display, const std::string& root,
          const std::string& error_file) {
    pid_ = fork();
    if (pid_ != 0) return;
    setenv("DISPLAY", display.c_str(), 1);
    setenv("TAVRIN_ROOT", root.c_str(), 1);
    const int none = open("/dev/null", O_RDWR);
    const int error = open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(none, 0);
    dup2(none, 1);
    dup2(error, 2);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  ~Program() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

 private:
  pid_t pid_ = -1;
};

std::string contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool wait_for_text(const std::string& path, const std::string& text, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (contents(path).find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// The keys the client reported, each with the time it read the KeyPress.
struct Key {
  std::string name;
  long long read_at_ns;
};

std::vector<Key> keys_of(const std::string& output) {
  std::vector<Key> keys;
  size_t start = 0;
  for (size_t end = output.find('\n'); end != std::string::npos;
       start = end + 1, end = output.find('\n', start)) {
    const std::string line = output.substr(start, end - start);
    const size_t blank = line.rfind(' ');
    if (blank == std::string::npos) continue;
    keys.push_back({line.substr(0, blank), std::atoll(line.c_str() + blank + 1)});
  }
  return keys;
}

struct Way {
  const char* name;
  const VirtualSerialPair& device;
  std::vector<double> latencies_ms;
  int wrong = 0;  // scans that did not arrive as "5" then Return
};

// One scan: "5" CR to the device, then the client's keys until its Return.
// Keys left over from an earlier scan would show here as a wrong scan.
void scan(Way& way, ChildProcess& client, bool keep) {
  client.clear_output();
  const long long written_at = monotonic_ns();
  way.device.write("5\r");
  const auto end = std::chrono::steady_clock::now() + 5s;
  for (size_t seen = 0; std::chrono::steady_clock::now() < end;) {
    const std::vector<Key> keys = keys_of(client.read_bytes(seen + 1, 1s));
    if (!keys.empty() && keys.back().name == "<Return>") break;
    seen = client.read_bytes(0, 0ms).size();
  }
  // A moment for anything that would come after the Return.
  const std::vector<Key> keys = keys_of(client.read_bytes(SIZE_MAX, 20ms));
  const bool right = keys.size() == 2 && keys[0].name == "5" && keys[1].name == "<Return>";
  if (!keep) return;
  if (!right) {
    ++way.wrong;
    return;
  }
  way.latencies_ms.push_back(static_cast<double>(keys[0].read_at_ns - written_at) / 1e6);
}

double percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5)];
}

}  // namespace

int main() {
  if (std::system("command -v xdotool > /dev/null 2>&1") != 0) {
    std::printf("skipped: xdotool is missing (package xdotool), the pipeline cannot be run\n");
    return 0;
  }
  tavrin::testing::XvfbSession xvfb;
  if (!xvfb.started() || !xvfb.set_keymap("us")) {
    std::fprintf(stderr, "Xvfb could not start\n");
    return 1;
  }
  ChildProcess client({TAVRIN_KEY_REPORT_CLIENT, kTitle, "stamped"}, xvfb.display());
  client.read_until("READY\n", 5s);
  auto desktop = tavrin::X11Desktop::open(xvfb.display());
  if (!desktop || !desktop->activate_by_title(kTitle)) {
    std::fprintf(stderr, "the report client's window could not be activated\n");
    return 1;
  }

  std::string pattern = (fs::temp_directory_path() / "tavrin-latency-XXXXXX").string();
  const std::string root = mkdtemp(pattern.data());
  fs::create_directories(root + "/Velmora.CFG");
  std::ofstream(root + "/Velmora.CFG/TOUCHE_REM.CFG") << "1\r\n";
  std::ofstream(root + "/Velmora.CFG/GENERAL.CFG") << tavrin::testing::general_cfg(
      {{tavrin::testing::GeneralLine::SerialSettings, "9600,None,8,1,.2,13"},
       {tavrin::testing::GeneralLine::OutputKeyboard, " 1 "}});
  VirtualSerialPair tavrin_device(root + "/ports/COM1", root + "/tavrin_peer");
  VirtualSerialPair hand_device(root + "/hand_device", root + "/hand_peer");
  // The floors: each a program reading a device of its own.
  struct Floor {
    const char* name;
    std::vector<std::string> argv;  // the device's path comes last
  };
  const Floor floors[] = {{"raw XTest sender", {TAVRIN_RAW_XTEST_SENDER, "--each-read"}},
                          {"raw + NumLock", {TAVRIN_RAW_XTEST_SENDER, "--each-read", "--num-lock"}},
                          {"Qt serial sender", {TAVRIN_QT_SERIAL_SENDER}},
                          {"Qt + NumLock", {TAVRIN_QT_SERIAL_SENDER, "--num-lock"}}};
  const auto floor_device = [&root](size_t f) { return root + "/floor" + std::to_string(f); };
  std::vector<std::unique_ptr<VirtualSerialPair>> floor_devices;
  for (size_t f = 0; f < std::size(floors); ++f) {
    floor_devices.push_back(
        std::make_unique<VirtualSerialPair>(floor_device(f), floor_device(f) + "_peer"));
  }
  if (!tavrin_device.ready() || !hand_device.ready() ||
      !std::all_of(floor_devices.begin(), floor_devices.end(),
                   [](const auto& device) { return device->ready(); })) {
    std::fprintf(stderr, "socat could not make the pseudo-terminals\n");
    return 1;
  }

  const std::string status_file = root + "/tavrin_status.txt";
  Program tavrin({TAVRIN_BINARY, "--headless"}, xvfb.display(), root, status_file);
  if (!wait_for_text(status_file, "SERIAL: port 1 open", 10s)) {
    std::fprintf(stderr, "Tavrin did not open its port:\n%s", contents(status_file).c_str());
    return 1;
  }
  // The terminal turns the scanner's CR into a line end for `read` (a `read
  // -d` on a terminal switches its modes itself and would never see the CR).
  const std::string loop =
      "stty -F \"$0\" icrnl; exec < \"$0\"; while IFS= read -r code; do "
      "xdotool type --delay 0 -- \"$code\"$'\\r'; done";
  Program hand({"bash", "-c", loop, root + "/hand_device"}, xvfb.display(), root,
               root + "/hand_errors.txt");

  std::vector<Way> ways = {{"tavrin", tavrin_device, {}, 0},
                           {"read loop + xdotool", hand_device, {}, 0}};
  // Their start-ups are over within the warm-up scans.
  std::vector<std::unique_ptr<Program>> floor_programs;
  for (size_t f = 0; f < std::size(floors); ++f) {
    std::vector<std::string> argv = floors[f].argv;
    argv.push_back(floor_device(f));
    floor_programs.push_back(
        std::make_unique<Program>(argv, xvfb.display(), root, argv.back() + "_errors.txt"));
    ways.push_back({floors[f].name, *floor_devices[f], {}, 0});
  }
  for (int i = 0; i < kWarmUp + kScans; ++i) {
    // Rotating which goes first keeps any drift of the machine even.
    for (size_t w = 0; w < ways.size(); ++w) {
      scan(ways[(i + w) % ways.size()], client, i >= kWarmUp);
    }
  }
  fs::remove_all(root);

  std::printf("%d scans each, \"5\" CR from the pseudo-terminal to the client's KeyPress of 5\n",
              kScans);
  for (const Way& way : ways) {
    if (way.latencies_ms.empty()) {
      std::fprintf(stderr, "%s: no scan arrived right\n", way.name);
      return 1;
    }
  }
  const double tavrin_median = percentile(ways[0].latencies_ms, 0.5);
  const double pipeline_median = percentile(ways[1].latencies_ms, 0.5);
  std::printf("%-20s %8s %8s %14s %12s %6s\n", "", "median", "p90", "pipeline/this", "tavrin/this",
              "wrong");
  for (const Way& way : ways) {
    const double median = percentile(way.latencies_ms, 0.5);
    std::printf("%-20s %5.3f ms %5.3f ms %14.2f %12.2f %6d\n", way.name, median,
                percentile(way.latencies_ms, 0.9), pipeline_median / median, tavrin_median / median,
                way.wrong);
  }
  return 0;
}
