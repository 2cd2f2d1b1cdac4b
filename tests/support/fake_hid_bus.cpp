/*
 * Fakes a HID bus whose devices answer from a per-path Script, which plug() creates and the setup
 * calls fill. Each opened FakeHidDevice shares its path's Script, so answers queued later, an
 * unplug or a numbering change all reach devices that are already open. A read starts a timer,
 * decides its outcome when the timer fires, and then posts the delivery as a separate event.
 * open_devices() adds up the live devices of every path.
 */
#include "fake_hid_bus.h"

#include <algorithm>

namespace tavrin::testing {

struct FakeHidBus::Script {
  struct Answer {
    std::vector<uint8_t> bytes;
    int delay_ms;
    std::string error;  // the read fails with this reason when set
  };
  std::deque<Answer> answers;
  bool plugged = true;
  bool denied = false;
  std::optional<bool> numbered = true;
  int open_count = 0;
};

namespace {

class FakeHidDevice : public HidDevice {
 public:
  FakeHidDevice(EventLoop& loop, std::shared_ptr<FakeHidBus::Script> script)
      : loop_(loop), script_(std::move(script)) {
    ++script_->open_count;
  }
  ~FakeHidDevice() override { --script_->open_count; }

  void read_report(int timeout_ms, std::function<void(HidReport)> done) override {
    done_ = std::move(done);
    int delay = timeout_ms;
    HidReport report{HidReport::Outcome::TimedOut, {}, std::nullopt, {}};
    // An answer is taken only if its delay is below the timeout. With a 10 ms answer queued, a 5
    // ms read times out after 5 ms and leaves the answer queued for the next read.
    if (!script_->answers.empty() && script_->answers.front().delay_ms < timeout_ms) {
      const FakeHidBus::Script::Answer& answer = script_->answers.front();
      delay = answer.delay_ms;
      report = answer.error.empty()
                   ? HidReport{HidReport::Outcome::Received, answer.bytes, script_->numbered, {}}
                   : HidReport{HidReport::Outcome::Failed, {}, std::nullopt, answer.error};
      script_->answers.pop_front();
    }
    // The report is captured as it was chosen now; only the plugged check waits until the timer
    // fires.
    timer_ = loop_.create_timer([this, report] {
      timer_->stop();
      // As on the real bus, the outcome arrives as an event of its own.
      const HidReport outcome =
          script_->plugged
              ? report
              : HidReport{HidReport::Outcome::Failed, {}, std::nullopt, "No such device"};
      // alive_ dies with the device, so a delivery still posted after destruction finds the weak
      // pointer expired and never calls done.
      std::weak_ptr<int> alive = alive_;
      loop_.post([alive, done = done_, outcome] {
        if (alive.lock()) done(outcome);
      });
    });
    timer_->start(delay);
  }

 private:
  EventLoop& loop_;
  std::shared_ptr<FakeHidBus::Script> script_;
  std::function<void(HidReport)> done_;
  std::unique_ptr<Timer> timer_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace

void FakeHidBus::plug(const HidDeviceInfo& info) {
  plugged_.push_back(info);
  auto& script = scripts_[info.path];
  // Plugging a path again keeps its existing script, with its queued answers and flags.
  if (!script) script = std::make_shared<Script>();
  script->plugged = true;
}

void FakeHidBus::unplug(const std::string& path) {
  std::erase_if(plugged_, [&](const HidDeviceInfo& info) { return info.path == path; });
  // The script is kept, so an open device's pending and later reads fail with "No such device".
  if (scripts_.count(path)) scripts_[path]->plugged = false;
}

// at() throws for a path that was never plugged, so plug must come before these setup calls.
void FakeHidBus::deny(const std::string& path) { scripts_.at(path)->denied = true; }

void FakeHidBus::number_reports(const std::string& path, std::optional<bool> numbered) {
  scripts_.at(path)->numbered = numbered;
}

void FakeHidBus::answer(const std::string& path, std::vector<uint8_t> bytes, int delay_ms) {
  scripts_.at(path)->answers.push_back({std::move(bytes), delay_ms, {}});
}

void FakeHidBus::fail(const std::string& path, const std::string& reason, int delay_ms) {
  scripts_.at(path)->answers.push_back({{}, delay_ms, reason});
}

std::vector<HidDeviceInfo> FakeHidBus::devices() { return plugged_; }

HidOpening FakeHidBus::open(const std::string& path) {
  const auto found = scripts_.find(path);
  if (found == scripts_.end() || !found->second->plugged) return {};
  if (found->second->denied) return {nullptr, true};
  ++opened_;
  return {std::make_unique<FakeHidDevice>(loop_, found->second), false};
}

int FakeHidBus::open_devices() const {
  int count = 0;
  for (const auto& [path, script] : scripts_) count += script->open_count;
  return count;
}

std::vector<uint8_t> scale_report_bytes(const std::string& report_text) {
  // Report identifier 3 comes first, then one byte for each pair of hex characters. A lone last
  // character is dropped, so "0A1" gives {3, 0x0A}.
  std::vector<uint8_t> bytes{3};
  for (size_t at = 0; at + 1 < report_text.size(); at += 2) {
    bytes.push_back(static_cast<uint8_t>(std::stoi(report_text.substr(at, 2), nullptr, 16)));
  }
  return bytes;
}

}  // namespace tavrin::testing
