#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/setting_bindings.h"
#include "channels/usb/scale_log.h"
#include "channels/usb/usb_commands.h"
#include "channels/usb/usb_scale.h"
#include "config_files/setting_catalogue.h"
#include "core/source_tag.h"
#include "fake_file_system.h"
#include "fake_hid_bus.h"
#include "line_core_fixture.h"
#include "settings/settings_model.h"

namespace tavrin::testing {

// The settings of the main window, defined before anything binds them.
struct DefinedSettings {
  DefinedSettings() { define_settings(settings); }
  SettingsModel settings;
};

// The scale on a fake HID bus, delivering into the line processor as the program does.
class UsbScaleTest : public LineCoreTest, protected DefinedSettings {
 protected:
  static constexpr const char* kLogPath = "/drive/Velm_USB_LOG.TXT";
  static inline const HidDeviceInfo kScale{0x0922, 0x8003, "DYMO", "M10 10 Kg Digital Postal Scale",
                                           "/dev/hidraw3"};
  static inline const HidDeviceInfo kMouse{0x046D, 0xC077, "Logitech", "USB Optical Mouse",
                                           "/dev/hidraw0"};

  UsbScaleTest() {
    registered += bind_core_settings(settings, core);
    registered += register_usb_commands(core.commands, reading);
    files.directories.insert("/drive");
    // Ounces keep the expected weight texts short.
    settings.set(&ScaleSection::output, "{oz}");
  }

  // Scale mode on through the port field; the polls fall on whole seconds, the ticks of the
  // tests half-way between them, so an answer that comes soon after a poll is in by then.
  void enter() {
    settings.set(&SerialSection::port, "USBSCALE");
    loop.advance(0.5);
  }
  void tick() { loop.advance(1.0); }
  void answer(const std::string& report, int delay_ms = 10) {
    bus.answer(kScale.path, scale_report_bytes(report), delay_ms);
  }

  FakeHidBus bus{loop};
  FakeFileSystem files;
  ScaleLog log{loop, files, kLogPath, [this] { return settings.get(&ScaleSection::log); }};
  UsbScaleReading reading;
  std::vector<std::string> delivered;
  UsbScale scale{loop, settings, bus, log, core.trace, reading, [this](std::string line) {
                   delivered.push_back(line);
                   processor.process_line(line, Source::Usb);
                 }};
};

}  // namespace tavrin::testing
