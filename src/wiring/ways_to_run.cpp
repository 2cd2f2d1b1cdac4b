#include "wiring/ways_to_run.h"

#include <QApplication>
#include <QSocketNotifier>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/filter_run.h"
#include "app/input_lines.h"
#include "app/session_autostart.h"
#include "app/windowless_host.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_exit_signals.h"
#include "platform/qt/qt_input_box.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_standard_input.h"
#include "ui/desktop_windows.h"
#include "wiring/buttons_wiring.h"
#include "wiring/configuration_sets_wiring.h"
#include "wiring/desktop_wiring.h"
#include "wiring/filter_commands.h"
#include "wiring/program.h"
#include "wiring/skin_wiring.h"
#include "wiring/status_wiring.h"
#include "wiring/stream_outputs.h"

namespace tavrin {

namespace {

std::string working_directory() {
  std::error_code error;
  return std::filesystem::current_path(error).string();
}

}  // namespace

int run_filter(int argc, char** argv, const RunOptions& options) {
  QCoreApplication application(argc, argv);
  StreamMessageBox messages;
  StreamTrace trace(stderr);
  Program program(messages);
  Registration tracing;
  if (options.trace) tracing = program.core.trace.add_listener(trace);
  const FilterCommands closed_channels(program.core);
  WindowlessHost host([] {});
  program.app.start(parse_start_options(options.original_arguments), RunMode::Filter, nullptr,
                    working_directory(), host);
  program.loop.limit_yields(std::chrono::milliseconds(1));
  run_filter(std::cin, std::cout, program.processor, options.source);
  return 0;
}

int run_headless(int argc, char** argv, const RunOptions& options) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  StreamMessageBox messages;
  StreamTrace trace(stdout);
  Program program(messages);
  const Registration tracing = program.core.trace.add_listener(trace);
  program.app.set_quit([] { QCoreApplication::exit(0); });
  WindowlessHost host([&] { program.app.exit(); });
  program.install_channels();
  StatusLog status_log(write_status_line);
  log_statuses(program, status_log);
  if (!program.app.start(parse_start_options(options.original_arguments), RunMode::Headless,
                         &program.mark, working_directory(), host)) {
    return 0;
  }
  program.install_keyboard();
  // Without windows Qt has no clipboard of the display: the desktop's connection serves it.
  program.core.desktop.clipboard = program.desktop_events->clipboard();
  QtExitSignals exit_signals([&] { program.app.exit(); });

  // Each line of standard input is a test send; the end of input ends nothing.
  InputLines lines;
  auto send = [&](std::string line) { program.processor.GEST_RX_DATA(line, Source::All); };
  QtStandardInput input(
      [&](const std::string& bytes) {
        for (std::string& line : lines.feed(bytes)) send(std::move(line));
      },
      [&] {
        if (auto last = lines.finish()) send(std::move(*last));
      });
  return application.exec();
}

int run_desktop(int argc, char** argv, const RunOptions& options) {
  // A desktop program nobody can see would hold the single-copy mark for nothing.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    std::cerr << "tavrin: no display to show the window on (DISPLAY is not set).\n"
                 "Run \"tavrin --headless\" to work without windows.\n";
    return 2;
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
  const StartOptions start_options = parse_start_options(options.original_arguments);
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
    return 1;
  }
  std::optional<QSocketNotifier> show_requests;
  if (program.mark.listening_socket() >= 0) {
    show_requests.emplace(program.mark.listening_socket(), QSocketNotifier::Read);
    QObject::connect(&*show_requests, &QSocketNotifier::activated, [&] {
      if (program.mark.take_show_request()) windows.logic().show_requested();
    });
  }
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
