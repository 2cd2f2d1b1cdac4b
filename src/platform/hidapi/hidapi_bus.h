#pragma once

#include "platform/event_loop.h"
#include "platform/hid.h"

namespace tavrin {

// A device string in the system code page: characters the code page lacks become "?".
std::string code_page_text(const wchar_t* text);

// The HID devices of the machine through hidapi's hidraw back end. Opened devices read on a
// worker thread (ThreadedHidDevice), so the event loop never waits for a report.
class HidapiBus : public HidBus {
 public:
  explicit HidapiBus(EventLoop& loop);
  ~HidapiBus() override;
  HidapiBus(const HidapiBus&) = delete;
  HidapiBus& operator=(const HidapiBus&) = delete;

  std::vector<HidDeviceInfo> devices() override;
  HidOpening open(const std::string& path) override;

 private:
  EventLoop& loop_;
  bool initialised_;
};

}  // namespace tavrin
