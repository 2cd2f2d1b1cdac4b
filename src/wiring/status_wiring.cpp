/*
 * Ties the installed channels to what shows their statuses: the windows' references, the
 * status-log lines shown when there are no windows, and the keyboard panel's refresh. Each
 * function reads the wiring members, so install_channels must have run first.
 */
#include "wiring/status_wiring.h"

#include "channels/serial/serial_subsystem.h"
#include "ui/main_window_widget.h"
#include "wiring/channel_status_text.h"
#include "wiring/file_wiring.h"
#include "wiring/network_wiring.h"
#include "wiring/program.h"
#include "wiring/serial_wiring.h"
#include "wiring/usb_wiring.h"

namespace tavrin {

ChannelRefs channel_refs(Program& program) {
  // Only the USB scale may be null, when no USB wiring is installed; the serial, network and file
  // wirings must exist.
  return {&program.serial->subsystem(), &program.network->tcp(), &program.network->plugin(),
          &program.file->channel(), program.usb ? &program.usb->scale() : nullptr};
}

void log_statuses(Program& program, StatusLog& log) {
  SerialChannel& port = program.serial->subsystem().channel();
  const SettingsModel& settings = program.app.settings();
  // Each text is built when its signal fires, so the serial line shows the current display beside
  // the configured port setting.
  log.watch(port.display_changed, [&port, &settings] {
    return serial_status_text(port.display(), settings.get(&SerialSection::port));
  });
  TcpLink& tcp = program.network->tcp();
  log.watch(tcp.status_changed(), [&tcp] { return tcp_status_text(tcp); });
  FileChannel& file = program.file->channel();
  log.watch(file.status_changed, [&file] { return file_status_text(file); });
  PluginLink& plugin = program.network->plugin();
  log.watch(plugin.status_changed, [&plugin] { return plugin_status_text(plugin); });
}

void show_keyboard_backend(Program& program, MainWindowWidget& window) {
  // Replaces any earlier keyboard_changed; both references must outlive the program's later calls
  // to it.
  program.keyboard_changed = [&program, &window] {
    window.show_keyboard_backend(program.keyboard_backend);
  };
}

}  // namespace tavrin
