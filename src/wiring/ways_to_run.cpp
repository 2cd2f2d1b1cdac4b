#include "wiring/ways_to_run.h"

#include <QApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/filter_run.h"
#include "app/windowless_host.h"
#include "config_files/input_lines.h"
#include "config_files/session_autostart.h"
#include "platform/posix/locale_charset.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_exit_signals.h"
#include "platform/qt/qt_input_box.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_standard_input.h"
#include "platform/qt/qt_start_environment.h"
#include "ui/desktop_windows.h"
#include "wiring/buttons_wiring.h"
#include "wiring/configuration_sets_wiring.h"
#include "wiring/desktop_wiring.h"
#include "wiring/filter_commands.h"
#include "wiring/program.h"
#include "wiring/skin_wiring.h"
#include "wiring/status_wiring.h"
#include "wiring/stream_outputs.h"
#include "wiring/unreachable_keyboard.h"

namespace tavrin {

namespace {

// The exit code of a start that cannot go on: no display, another copy running.
constexpr int kCouldNotStart = 1;

std::string working_directory() {
  std::error_code error;
  return std::filesystem::current_path(error).string();
}

}  // namespace

int run_filter(int argc, char** argv, const RunOptions& options) {
  QCoreApplication application(argc, argv);
  const StreamEncoding encoding(locale_charset_is_utf8());
  StreamMessageBox messages(encoding);
  StreamTrace trace(stderr, encoding);
  Program program(messages);
  // No window ever shows the kept lines of a filter run.
  program.core.trace.keep_no_lines();
  Registration tracing;
  if (options.trace) tracing = program.core.trace.add_listener(trace);
  const FilterCommands closed_channels(program.core);
  WindowlessHost host([] {});
  program.app.start(options.start, RunMode::Filter, nullptr, working_directory(), host);
  auto run_until_idle = [&processor = program.processor] {
    // The filter's own loop, between two lines: no line runs inside it.
    QEventLoop loop;
    processor.when_idle([&loop] { loop.quit(); });
    if (!processor.idle()) loop.exec();
  };
  run_filter(std::cin, std::cout, encoding, program.processor, program.core.trace, options.source,
             run_until_idle);
  return 0;
}

int run_headless(int argc, char** argv, const RunOptions& options) {
  // No window, so no GUI application and no platform plugin; Qt's own event
  // dispatcher, lighter at each wake-up than GLib's. The programs {RUN_PRG[
  // starts get the environment as Tavrin was given it.
  QtStartEnvironment start_environment("QT_NO_GLIB", "1");
  QCoreApplication application(argc, argv);
  start_environment.end();
  const StreamEncoding encoding(locale_charset_is_utf8());
  StreamMessageBox messages(encoding);
  StreamTrace trace(stdout, encoding);
  Program program(messages);
  // No window ever shows the kept lines of a headless run either.
  program.core.trace.keep_no_lines();
  Registration tracing;
  if (options.log_level == LogLevel::Trace) tracing = program.core.trace.add_listener(trace);
  program.app.set_quit([] { QCoreApplication::exit(0); });
  WindowlessHost host([&] { program.app.exit(); });
  program.install_channels();
  StatusLog status_log([&](const std::string& line) { write_stream_line(stderr, encoding, line); });
  log_statuses(program, status_log);
  if (!program.app.start(options.start, RunMode::Headless, &program.mark, working_directory(),
                         host)) {
    // Typically the service and the desktop's autostart entry both starting the default copy.
    std::cerr << "tavrin: Tavrin is already running for this user (the default copy); a named "
                 "copy runs beside it: --instance NAME.\n";
    return kCouldNotStart;
  }
  program.keyboard_changed = [&] {
    if (program.keyboard_shortfall.empty()) return;
    const std::string what =
        program.unreachable_keyboard ? "cannot be typed: " : "reach XWayland windows only: ";
    write_stream_line(stderr, encoding,
                      "KB: lines for the keyboard " + what + program.keyboard_shortfall);
  };
  program.install_keyboard();
  // Without windows Qt has no clipboard of the display: the desktop's connection serves it.
  program.core.desktop.clipboard = program.desktop_events->clipboard();
  const WindowlessButtonCommands no_buttons(program.core);
  QtExitSignals exit_signals([&] { program.app.exit(); });

  // Each line of standard input is a test send; the end of input ends nothing.
  // A read may bring many lines, and typing one lets the next read in: the
  // lines of a read are queued together, in order, before any is processed.
  InputLines lines;
  auto receive = [&](std::vector<std::string> read) {
    for (std::string& line : read) encoding.decode(line, program.core.trace);
    program.processor.receive_lines(std::move(read), Source::All);
  };
  QtStandardInput input([&](const std::string& bytes) { receive(lines.feed(bytes)); },
                        [&] {
                          if (auto last = lines.finish()) receive({*last});
                        });
  return application.exec();
}

int run_desktop(int argc, char** argv, const RunOptions& options) {
  // A desktop program nobody can see would hold the single-copy mark for nothing.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    std::cerr << "tavrin: no display to show the window on (DISPLAY is not set).\n"
                 "Run \"tavrin --headless\" to work without windows.\n";
    return kCouldNotStart;
  }
  QApplication application(argc, argv);
  QtMessageBox messages;
  QtClipboard clipboard;
  QtInputBox input_box;
  Program program(messages);
  program.core.desktop.clipboard = &clipboard;
  program.core.desktop.input_box = &input_box;
  program.app.set_quit([] { QCoreApplication::exit(0); });

  // Hiding the window into the tray or closing the help ends nothing: only the exit password
  // and the end of the session (SIGTERM) do.
  QApplication::setQuitOnLastWindowClosed(false);

  program.install_channels();
  const StartOptions& start_options = options.start;
  SessionAutostart autostart(
      program.files, program.core.trace,
      config_home_from(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
      QCoreApplication::applicationFilePath().toStdString(),
      start_options.named_instance ? "/#" + start_options.instance_suffix.substr(1) + "#" : "");
  DesktopWindows windows(program.app, program.core, program.processor, channel_refs(program),
                         input_box, messages);
  windows.logic().set_session_autostart(&autostart);
  const SkinWiring skin(program.app, program.core, windows, messages);
  ConfigurationSetsWiring sets(program.app, program.core, windows);
  ButtonsWiring buttons(program, windows.logic(), messages);
  messages.set_main_window(&windows.window());
  input_box.set_main_window(&windows.window());
  if (!program.app.start(start_options, RunMode::Desktop, &program.mark, working_directory(),
                         windows.password_host())) {
    if (program.mark.ask_holder_to_show()) {
      std::cerr << "tavrin: Tavrin is already running; its window is brought forward.\n";
      return 0;
    }
    std::cerr << "tavrin: Tavrin is already running.\n";
    return kCouldNotStart;
  }
  std::optional<QSocketNotifier> show_requests;
  if (program.mark.listening_socket() >= 0) {
    show_requests.emplace(program.mark.listening_socket(), QSocketNotifier::Read);
    QObject::connect(&*show_requests, &QSocketNotifier::activated, [&] {
      if (program.mark.take_show_request()) windows.logic().show_requested();
    });
  }
  program.keyboard_changed = [&] {
    windows.window().show_keyboard_backend(program.keyboard_backend);
  };
  program.install_keyboard();
  DesktopWiring& desktop = *program.desktop_events;
  windows.attach_tools(program.loop, messages,
                       {desktop.mouse(), desktop.front_watch(), desktop.tracker(),
                        &desktop.applications(), &clipboard});
  buttons.attach_desktop();
  QtExitSignals exit_signals([&] { program.app.exit(); });
  windows.start();
  sets.refresh();
  return application.exec();
}

}  // namespace tavrin
