#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/change_signal.h"
#include "channels/usb/scale_log.h"
#include "channels/usb/scale_report.h"
#include "channels/usb/usb_commands.h"
#include "channels/usb/usb_scale_display.h"
#include "core/trace_log.h"
#include "platform/event_loop.h"
#include "platform/hid.h"
#include "settings/settings_model.h"

namespace tavrin {

// A USB point-of-sale scale read without a serial driver. In scale mode it searches the HID
// devices for a scale once a second, reads one report from it, decodes status and weight and,
// depending on LST_USB_MODE, hands the weight text on. Reads never block: the report arrives
// later as an event, and no poll starts while one is pending.
class UsbScale {
 public:
  using Deliver = std::function<void(std::string weight_text)>;
  static constexpr int kPollMs = 1000;
  static constexpr int kReadTimeoutMs = 1000;

  UsbScale(EventLoop& loop, SettingsModel& settings, HidBus& bus, ScaleLog& log, TraceLog& trace,
           UsbScaleReading& reading, Deliver deliver);

  // Scale mode on: the log's start line, then a poll every second.
  void enter();
  // Scale mode off: the timer stops and the scale is closed.
  void leave();
  bool active() const { return active_; }

  // "Read": one poll now.
  void poll();
  // "Continuous" starts the polls at once; "Cancel Continuous" stops them.
  void toggle_continuous();
  // The text of "Specific Manufacturer:".
  void set_specific_manufacturer(const std::string& text) { specific_manufacturer_ = text; }
  const std::string& specific_manufacturer() const { return specific_manufacturer_; }
  // The diagnostic lines, for the scale window.
  ScaleLog& log() { return log_; }

  // The decoder: one report from the scale.
  void decode(const scale_report::Report& report);

  const UsbScaleDisplay& display() const { return display_; }
  // Told whenever anything in display() changes.
  ChangeSignal display_changed;
  bool scale_open() const { return device_ != nullptr; }

 private:
  void search();
  void read();
  void received(const HidReport& report);
  void read_failed(const std::string& reason);
  void close_scale();
  void set_status(const std::string& text);
  void not_found();

  EventLoop& loop_;
  SettingsModel& settings_;
  HidBus& bus_;
  ScaleLog& log_;
  TraceLog& trace_;
  UsbScaleReading& reading_;
  Deliver deliver_;
  UsbScaleDisplay display_;
  std::unique_ptr<Timer> timer_;  // tmrContinuousDataCollect
  std::unique_ptr<HidDevice> device_;
  std::string specific_manufacturer_;
  scale_report::Report previous_report_;
  std::string read_failure_;   // why the last read failed, while the status says so
  bool report_shown_ = false;  // whether the status shows previous_report_
  bool active_ = false;
  bool read_pending_ = false;
  Registration port_watch_;
};

}  // namespace tavrin
