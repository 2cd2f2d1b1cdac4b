/*
 * Runs the USB scale mode. While the port setting contains USBSCALE, a timer polls; each poll
 * searches the HID bus when no scale is open and otherwise starts an asynchronous report read. The
 * read's callback decodes the report, updates the status display and the shared reading, and hands
 * the weight to deliver_ as the mode setting allows. read_pending_ stops a second read from
 * starting while one is still running. report_shown_ and read_failure_ keep unchanged reports and
 * repeated failures from being shown or sent again, and display_changed is notified after each
 * display change.
 */
#include "channels/usb/usb_scale.h"

#include <algorithm>

#include "channels/usb/scale_report.h"
#include "channels/usb/scale_search.h"
#include "core/date_format.h"
#include "core/text_util.h"

namespace tavrin {

namespace {

const std::string kNoPermission = " no permission: see Troubleshooting in the manual";
const std::string kReadError = "Read Error: ";

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

UsbScale::UsbScale(EventLoop& loop, SettingsModel& settings, HidBus& bus, ScaleLog& log,
                   TraceLog& trace, UsbScaleReading& reading, Deliver deliver)
    : loop_(loop),
      settings_(settings),
      bus_(bus),
      log_(log),
      trace_(trace),
      reading_(reading),
      deliver_(std::move(deliver)),
      timer_(loop.create_timer([this] { poll(); })) {
  // The pseudo port "USBSCALE" in the port field is the scale mode.
  port_watch_ = settings_.add_action(&SerialSection::port, [this] {
    // The port text is matched as an upper-cased substring, so "usbscale" also enters; enter and
    // leave ignore repeated calls through active_.
    if (contains(to_upper(settings_.get(&SerialSection::port)), "USBSCALE")) {
      enter();
    } else {
      leave();
    }
  });
}

void UsbScale::enter() {
  if (active_) return;
  active_ = true;
  log_.add("************************[ START SOFTWARE ]************************");
  set_status("... Search Scale ...");
  timer_->start(kPollMs);
  display_.continuous_caption = "Cancel Continuous";
  display_changed.notify();
}

void UsbScale::leave() {
  if (!active_) return;
  active_ = false;
  timer_->stop();
  display_.continuous_caption = "Continuous";
  // Closing here means the next enter starts with a fresh search.
  close_scale();
  display_changed.notify();
}

void UsbScale::toggle_continuous() {
  // Only the timer is toggled and scale mode stays active; starting also polls at once instead of
  // waiting kPollMs.
  if (timer_->active()) {
    timer_->stop();
    display_.continuous_caption = "Continuous";
    display_changed.notify();
    return;
  }
  timer_->start(kPollMs);
  display_.continuous_caption = "Cancel Continuous";
  display_changed.notify();
  poll();
}

void UsbScale::poll() {
  // A slow scale is still answering the last poll.
  if (read_pending_) return;
  log_.add("");
  log_.add("***** HID Test Report *****");
  log_.add(format_date(loop_.today(), "dd-mm-yyyy") + " " + clock_text(loop_.time_of_day()));
  if (!device_) search();
  // A scale that search has just opened is read in the same poll.
  if (device_) read();
}

void UsbScale::search() {
  const std::vector<HidDeviceInfo> devices = bus_.devices();
  log_.add("");
  log_.add("hid_enumerate");
  log_.add("  Result = " + std::to_string(devices.size()) + " devices");
  display_.manufacturers.clear();
  std::string denied;
  for (const HidDeviceInfo& info : devices) {
    // Only the first matching device that opens is kept. Devices that do not match are listed once
    // each, and only while no scale is open.
    if (!device_ && is_scale_manufacturer(info.manufacturer, specific_manufacturer_)) {
      HidOpening opening = bus_.open(info.path);
      log_.add("");
      log_.add("hid_open_path " + info.path);
      log_.add(std::string("  Result = ") + (opening.device              ? "opened"
                                             : opening.permission_denied ? "permission denied"
                                                                         : "failed"));
      if (opening.device) {
        device_ = std::move(opening.device);
        display_.manufacturer = info.manufacturer;
        display_.model = info.product;
        display_changed.notify();
        continue;
      }
      // Only the first device that refused permission is named in the status.
      if (opening.permission_denied && denied.empty()) {
        denied = trim_blanks(info.manufacturer + " " + info.product);
      }
      continue;
    }
    if (device_) continue;
    const auto& known = display_.manufacturers;
    if (std::find(known.begin(), known.end(), info.manufacturer) == known.end()) {
      display_.manufacturers.push_back(info.manufacturer);
    }
  }
  if (device_) return;
  display_.manufacturer = "-----";
  display_.model = "-----";
  display_changed.notify();
  // A refused device outranks "Not Found", so the status points to permissions.
  if (!denied.empty()) {
    set_status(denied + kNoPermission);
    return;
  }
  not_found();
}

void UsbScale::not_found() {
  set_status("Not Found " + clock_text(loop_.time_of_day()));
  log_.add(" Device not found.");
}

void UsbScale::read() {
  // This is set before the read starts, so polls that come before the callback do nothing;
  // close_scale also clears it.
  read_pending_ = true;
  device_->read_report(kReadTimeoutMs, [this](HidReport report) { received(report); });
}

void UsbScale::received(const HidReport& report) {
  read_pending_ = false;
  std::vector<uint8_t> data_bytes;
  switch (report.outcome) {
    case HidReport::Outcome::Received: {
      log_.add("ReadFile completed successfully.");
      scale_report::ReportData data = scale_report::split(report.bytes, report.numbered);
      if (data.id) log_.add(" Report ID: " + std::to_string(*data.id));
      log_.add(" Report Data RX:" + scale_report::hex_text(data.bytes));
      data_bytes = std::move(data.bytes);
      break;
    }
    case HidReport::Outcome::TimedOut:
      log_.add("Readfile timeout");
      read_failed("no report within " + std::to_string(kReadTimeoutMs) + " ms");
      return;
    case HidReport::Outcome::Failed: {
      const std::string reason = report.error.empty() ? "unknown error" : report.error;
      log_.add("Readfile error: " + reason);
      read_failed(reason);
      return;
    }
  }
  // A report of another length is no scale report: it is logged and left.
  if (const std::optional<scale_report::Report> decoded = scale_report::parse(data_bytes)) {
    decode(*decoded);
  }
}

// A read that failed is no report: nothing is decoded and no weight is delivered. The status
// says why until a report comes.
void UsbScale::read_failed(const std::string& reason) {
  // Every failure closes the device, so the next poll searches again. A failure with the same
  // reason as the one on show only closes the device, without repeating the status and the trace
  // at every poll.
  close_scale();
  if (reason == read_failure_) return;
  const std::string status = kReadError + reason;
  trace_.write("read failed: " + reason, "USB:");
  display_.status_tooltip = status;
  set_status(status);
  // This is stored after set_status, because set_status clears it; in the other order the repeat
  // check would never match.
  read_failure_ = reason;
}

void UsbScale::close_scale() {
  device_.reset();
  read_pending_ = false;
}

void UsbScale::decode(const scale_report::Report& report) {
  const bool changed = report != previous_report_;
  previous_report_ = report;
  // After a failed read or a search the status shows the report again; its weight, unchanged,
  // is not sent again.
  if (!changed && report_shown_) return;
  const std::string status = scale_report::status_text(report);
  display_.status_tooltip = status;
  set_status(status);
  const bool stable = report.status == scale_report::kStatusStable;
  report_shown_ = true;
  // Statuses other than in motion and stable show their text, but they neither update the reading
  // nor deliver a weight.
  if (!stable && report.status != scale_report::kStatusInMotion) return;

  const std::string weight = scale_report::weight_text(scale_report::weights_of(report),
                                                       settings_.get(&ScaleSection::output),
                                                       settings_.get(&ScaleSection::number_format));
  reading_.last = weight;
  set_status(status + weight);
  // set_status has just cleared the flag, so it is set again here.
  report_shown_ = true;
  // An unchanged report that gets here, after another status was shown, refreshes the display but
  // is not delivered again.
  if (!changed) return;
  const std::string mode = to_upper(settings_.get(&ScaleSection::mode));
  // A mode containing "STABLE" delivers only stable weights; one containing "CONTINUOUS" delivers
  // every changed in-motion or stable weight.
  if ((contains(mode, "STABLE") && stable) || contains(mode, "CONTINUOUS")) deliver_(weight);
}

void UsbScale::set_status(const std::string& text) {
  // Any other status makes a failure, or the last report, news again.
  read_failure_.clear();
  report_shown_ = false;
  display_.status = text;
  const std::string upper = to_upper(text);
  // Statuses for not found, search, no permission or a read error count as searching: they get the
  // error colour and a visible arrow. Any other status gets the found colour.
  const bool searching = contains(upper, "NOT FOUND") || contains(upper, "SEARCH") ||
                         contains(upper, to_upper(kNoPermission)) ||
                         upper.starts_with(to_upper(kReadError));
  const long colour = searching ? UsbScaleDisplay::kErrorColour : UsbScaleDisplay::kFoundColour;
  display_.status_colour = colour;
  display_.port_colour = colour;
  display_.arrow_visible = searching;
  display_.arrow_tag = searching ? "1" : "0";
  display_changed.notify();
}

}  // namespace tavrin
