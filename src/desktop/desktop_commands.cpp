/*
 * Registers the commands that act on the desktop: window activation, typed keys, the clipboard,
 * program starts, mouse actions and sending text or clicks to application controls. Every service
 * is optional and each command checks for it before use, then traces the call and removes its
 * placeholder from the line. The waiting commands are coroutines that suspend on the event loop or
 * on the service until their action ends.
 */
#include "desktop/desktop_commands.h"

#include <cmath>

#include "base/drive_paths.h"
#include "core/line_core.h"
#include "core/text_util.h"
#include "desktop/field_sender.h"
#include "desktop/front_window_tracker.h"
#include "desktop/mouse_action.h"
#include "platform/clipboard.h"
#include "platform/program_start.h"
#include "platform/window_activation.h"

namespace tavrin {

namespace {

// The pause, handed to core.loop.sleep, that follows each {APP[ activation.
constexpr double kActivationWait = 0.05;
constexpr int kReloadCheckAfterStartMs = 500;

void arm_suppression(LineCore& core) {
  if (core.ports.capture_suppression) core.ports.capture_suppression->arm();
}

}  // namespace

Registrations register_desktop_commands(LineCore& core, DesktopCommandServices services) {
  Registrations registered;
  registered += core.commands.add_waiting("{APP[", [&core, services](CommandCall& call) -> Task {
    const std::string title = call.argument_text();
    if (core.desktop.windows) core.desktop.windows->activate_by_title(title);
    call.trace();
    call.remove();
    call.line().application_activated = true;
    if (services.tracker) services.tracker->step();
    co_await core.loop.sleep(kActivationWait);
  });
  registered += core.commands.add_waiting("{TX_KEYB[", [&core](CommandCall& call) -> Task {
    // Suppression is armed before typing begins and again after it ends.
    arm_suppression(core);
    // Typed whatever SW_OUTPUT(3) says, and without the window directives.
    if (core.ports.keyboard) co_await core.ports.keyboard->type(call.argument_text(), false);
    call.trace();
    call.remove();
    arm_suppression(core);
  });
  registered += core.commands.add("{COPY_CLIP[", [&core](CommandCall& call) {
    if (core.desktop.clipboard) core.desktop.clipboard->set_text(call.argument_text());
    call.trace();
    call.remove();
  });
  registered += core.commands.add("{RUN_PRG[", [&core, services](CommandCall& call) {
    call.trace();
    const std::string path = trim_blanks(call.field(1));
    const auto style = static_cast<WindowStyle>(call.number(2));
    // Which program runs is the operator's choice, never a received line's.
    const bool from_outside = call.arguments_from_outside();
    call.remove();
    // A path from received data is only traced, never started; an empty path or no program service
    // starts nothing, and a failed start is traced with the translated path.
    if (from_outside) {
      core.trace.write("program named by received data not started: " + path, "RUN_PRG:");
    } else if (!path.empty() && services.programs) {
      const std::string native = services.drive ? services.drive->native(path) : path;
      if (!services.programs->start(native, style)) {
        core.trace.write("cannot start " + native, "RUN_PRG:");
      }
    }
    // Called on every path, including refused and failed starts.
    if (services.restart_reload_check) services.restart_reload_check();
  });
  registered +=
      core.commands.add_waiting("{MOUSE_ACTION[", [&core, services](CommandCall& call) -> Task {
        MouseAction action;
        action.x = call.number(1);
        action.y = call.number(2);
        action.reference = call.field(3);
        action.action = call.field(4);
        // Without a tracker the action gets this default record.
        const FrontWindowRecord none;
        co_await run_mouse_action(action, services.mouse,
                                  services.tracker ? services.tracker->record() : none, core.loop);
        call.trace();
        // The note is traced only when positions are unknown and the action is relative to the
        // front window.
        if (!services.window_positions_known &&
            reference_of(action) == MouseReference::FrontWindow) {
          core.trace.write(
              "native Wayland windows tell no position: relative to the last XWayland window in "
              "front",
              "MOUSE_ACTION:");
        }
        call.remove();
      });
  auto send_to_field = [&core, services](CommandCall& call, const std::string& text) {
    std::vector<ApplicationControl> refused;
    if (services.fields) {
      // Field 1, trimmed, names the target and field 2 the control; the service returns the
      // controls it refused, each traced by number and by title when it has one.
      refused = services.fields->send_to_field(trim_blanks(call.field(1)),
                                               control_number(call.field(2)), text);
    }
    call.trace();
    for (const ApplicationControl& control : refused) {
      core.trace.write("control " + std::to_string(control.number) +
                           (control.title.empty() ? "" : " (" + control.title + ")") +
                           " is no button: not clicked",
                       "CLICK_BUTTON:");
    }
    call.remove();
  };
  registered += core.commands.add(
      "{TX_FIELD[", [send_to_field](CommandCall& call) { send_to_field(call, call.field(3)); });
  registered += core.commands.add("{CLICK_BUTTON[", [send_to_field](CommandCall& call) {
    // Sends the FieldSender::kClickButton marker in place of text, so the same path clicks a
    // control.
    send_to_field(call, FieldSender::kClickButton);
  });
  return registered;
}

}  // namespace tavrin
