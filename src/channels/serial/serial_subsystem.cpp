#include "channels/serial/serial_subsystem.h"

#include <utility>

#include "core/source_tag.h"

namespace tavrin {

SerialSubsystem::SerialSubsystem(LineCore& core, SettingsModel& settings, LineProcessor& processor,
                                 SerialPort& main_port, SerialPort& second_port,
                                 SerialDevices& devices, FileSystem& files,
                                 std::function<std::string()> init_file_path)
    : settings_(settings),
      channel_(
          core.loop, core.trace, settings, main_port, second_port, devices,
          // Nothing is done with a serial line's final text: the line is handed
          // over, with no copy kept and no call when it is done.
          [&processor](std::string line) { processor.receive(std::move(line), Source::Serial); }),
      init_file_(core, settings, processor, files, std::move(init_file_path)),
      control_lines_(core, settings, channel_),
      cts_dsr_(core, settings, processor, main_port),
      resume_(core.loop, [this] { channel_.apply_serial_settings(); }),
      usb_scale_checked_(settings.get(&SerialSection::usb_scale)) {
  channel_.set_opening_steps([this] {
    init_file_.send_at_opening();
    control_lines_.apply_dtr();
    control_lines_.apply_rts();
  });
  channel_.set_port_watch([this](bool open) { resume_.watch(open); });
  bind_settings();
}

void SerialSubsystem::bind_settings() {
  // A load sets the six serial fields one by one and the port text last: the
  // port is opened once, when the load is over, never on a port the user did
  // not choose.
  actions_ += settings_.add_held_action(
      {&SerialSection::port, &SerialSection::baud_rate, &SerialSection::parity,
       &SerialSection::data_bits, &SerialSection::stop_bits, &SerialSection::frame_timeout,
       &SerialSection::end_of_line},
      [this] { channel_.apply_serial_settings(); });
  actions_ +=
      settings_.add_action(&SerialSection::handshaking, [this] { channel_.select_handshaking(); });
  actions_ += settings_.add_action(&SerialSection::usb_scale, [this] { usb_scale_switched(); });
  // The opening that ends a load applies both lines to the port it opens.
  actions_ += settings_.add_action(&SerialSection::dtr, [this] {
    if (!settings_.loading()) control_lines_.apply_dtr();
  });
  actions_ += settings_.add_action(&SerialSection::rts, [this] {
    if (!settings_.loading()) control_lines_.apply_rts();
  });
  actions_ +=
      settings_.add_action(&SerialSection::enabled, [this] { control_lines_.section_switched(); });
  actions_ += settings_.add_action(&SerialSection::init_interval,
                                   [this] { init_file_.restart_interval(); });
  for (const SettingField field : {&SerialSection::cts_on_action, &SerialSection::cts_off_action,
                                   &SerialSection::dsr_on_action, &SerialSection::dsr_off_action}) {
    actions_ += settings_.add_action(field, [this] { cts_dsr_.apply(); });
  }
}

// Only a change of the check box acts, as a click does.
void SerialSubsystem::usb_scale_switched() {
  const bool checked = settings_.get(&SerialSection::usb_scale);
  if (checked == usb_scale_checked_) return;
  usb_scale_checked_ = checked;
  if (!checked) {
    settings_.set(&SerialSection::port, "1");
    return;
  }
  if (settings_.get(&SerialSection::port) != "USBSCALE")
    settings_.set(&SerialSection::port, "USBSCALE");
  channel_.show_usb_scale_search();
}

}  // namespace tavrin
