/*
 * Owns the parts every run shares and installs the subsystems into them: the channels first, then
 * the keyboard with the desktop events. install_keyboard picks a backend from the session, and
 * either a typing wiring or an unreachable keyboard then fills the keyboard port. The portal's
 * restore token is read from and saved to a file below the drive root. When the portal's keyboard
 * ends, keyboard_ended puts an unreachable keyboard in its place, and each change calls
 * keyboard_changed when it is set.
 */
#include "wiring/program.h"

#include <cstdlib>

#include "channels/file/file_commands.h"
#include "core/core_commands.h"
#include "platform/atspi/atspi_application_controls.h"
#include "wiring/desktop_wiring.h"
#include "wiring/file_wiring.h"
#include "wiring/keyboard_backend.h"
#include "wiring/keyboard_wiring.h"
#include "wiring/network_wiring.h"
#include "wiring/serial_wiring.h"
#include "wiring/unreachable_keyboard.h"
#include "wiring/usb_wiring.h"

namespace tavrin {

// Members initialise in declaration order, so drive must stay declared before app and mark, which
// take its root.
Program::Program(MessageBox& messages)
    : drive(drive_root_from(std::getenv("TAVRIN_ROOT"), std::getenv("XDG_DATA_HOME"),
                            std::getenv("HOME"))),
      app(core, keyboard, files, drive, &messages),
      mark(drive.root()) {
  // Both registrations are collected in `commands`, so they last as long as the program.
  commands += register_core_commands(core);
  // "{TX_FILE[" and "{DEL_FILE[" need no open channel, so the filter has them too.
  commands += register_file_commands(core, files, drive,
                                     [this] { return app.configuration().base_directory(); });
}

// The subsystems go first, in the reverse order of their installation, while everything they
// are connected to still exists.
Program::~Program() {
  desktop_events.reset();
  unreachable_keyboard.reset();
  typing.reset();
  typing_events.reset();
  // The desktop goes after the typing wiring, which holds a reference to it, and after the watch,
  // whose callbacks use its connection.
  desktop.reset();
  usb.reset();
  file.reset();
  network.reset();
  serial.reset();
}

void Program::install_channels() {
  serial = std::make_unique<SerialWiring>(*this);
  network = std::make_unique<NetworkWiring>(*this);
  file = std::make_unique<FileWiring>(*this);
  usb = std::make_unique<UsbWiring>(*this);
}

void Program::install_keyboard() {
  // X errors are routed to the trace, and the portal options carry any saved restore token.
  KeyboardBackend backend = choose_keyboard_backend(
      session_variables(), [this](const std::string& error) { trace_x_error(error); },
      portal_keyboard_options());
  desktop = std::move(backend.desktop);
  keyboard_shortfall = backend.shortfall;
  keyboard_backend = shown_keyboard_backend(backend);
  // Positions are known only when neither the Wayland nor the portal backend was chosen, which
  // includes X11 and none.
  window_positions_known = !backend.wayland && !backend.portal;
  // Saved as soon as the backend is chosen; an empty token leaves any earlier file as it is.
  if (backend.portal) save_restore_token(backend.portal->restore_token());
  if (DesktopConnection* connection = backend.connection) {
    // A failed dispatch stops the watch; the queued check lets events already read into the
    // connection be dispatched without waiting for the descriptor.
    typing_events = std::make_unique<QtConnectionWatch>(
        connection->descriptor(),
        [this, connection] {
          if (!connection->dispatch()) typing_events->stop();
        },
        [connection] { return connection->queued(); });
  }
  // Without a desktop nothing is traced here: the unreachable keyboard traces its reason for each
  // line instead.
  if (desktop) {
    core.trace.write(backend.chosen, "KB:");
    if (!keyboard_shortfall.empty()) core.trace.write(keyboard_shortfall, "KB:");
    typing = std::make_unique<KeyboardWiring>(core, *desktop, keyboard);
  } else {
    unreachable_keyboard = std::make_unique<UnreachableKeyboard>(core, keyboard_shortfall);
  }
  // Desktop events are installed in both cases, after the keyboard port is filled.
  desktop_events = std::make_unique<DesktopWiring>(*this);
  if (keyboard_changed) keyboard_changed();
}

PortalDesktop::Options Program::portal_keyboard_options() {
  PortalDesktop::Options options;
  // No token file gives an empty token.
  options.restore_token = files.read(restore_token_path()).value_or("");
  // The shared_ptr lets every copy of this callback use one set of AT-SPI controls.
  options.insert_text = [fields = std::make_shared<AtspiApplicationControls>()](
                            const std::string& text) { return fields->insert_at_focus(text); };
  // Captures this, so the portal desktop must not outlive the program; the destructor resets
  // desktop first.
  options.ended = [this](const std::string& reason) { keyboard_ended(reason); };
  return options;
}

// The token grants typing without asking: it is kept readable by the user only and never traced.
std::string Program::restore_token_path() const { return drive.root() + "/remote-desktop-token"; }

void Program::save_restore_token(const std::string& token) {
  if (!token.empty()) files.write(restore_token_path(), token);
}

void Program::keyboard_ended(const std::string& reason) {
  // A reason R shows on the panel as "none: R".
  keyboard_shortfall = reason;
  keyboard_backend = "none: " + reason;
  core.trace.write(reason + "; lines for the keyboard are not typed", "KB:");
  // Its port takes over from the typing output, which may be typing the line that failed.
  unreachable_keyboard = std::make_unique<UnreachableKeyboard>(core, reason);
  if (keyboard_changed) keyboard_changed();
}

void Program::trace_x_error(const std::string& error) { core.trace.write(error, "X11:"); }

}  // namespace tavrin
