// 999 on-screen buttons made of the real Qt windows (offscreen platform):
// the time of one command broadcast to all of them (a "VIEW_NO" in edit mode,
// every window executing it) and of one front-window change (every window
// running its title rule, about half of them changing their visibility).
// With --openbox the buttons are X11 windows on an Xvfb of the bench's own under
// openbox, and a front-window change is timed until the X server has mapped and
// unmapped every window it changed and the buttons that appeared are drawn.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGuiApplication>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

#include "buttons/button_panel.h"
#include "settings/settings_model.h"
#include "shell_tools.h"
#include "ui/button_window_widget.h"
#include "ui/buttons_panel_widget.h"
#include "virtual_event_loop.h"
#include "x_session.h"

// Last: Xlib defines names the Qt headers use.
#include <X11/Xlib.h>

namespace {

using namespace tavrin;

struct Buttons {
  Buttons() : panel_widget(settings) {
    settings.define("SW_BUTTONS_MOVE", &ProgramSection::buttons_movable);
    ButtonServices services;
    services.loop = &loop;
    services.configuration_open = [this] { return open; };
    services.front_window = [this] { return &front; };
    panel = std::make_unique<ButtonPanel>(services, panel_widget, [this](ButtonWindow& window) {
      return std::make_unique<ButtonWindowWidget>(window, panel_widget.window_groups());
    });
    for (int i = 0; i < kMaxButtons; ++i) {
      panel->add_clicked();
      // Half of them over the calculator, half over the notepad.
      panel->window(i)->titles_edited(i % 2 ? "CALC" : "NOTEPAD");
    }
    open = false;
    panel->refresh_buttons();
    QApplication::processEvents();
  }

  testing::VirtualEventLoop loop;
  SettingsModel settings;
  ButtonsPanelWidget panel_widget;
  std::unique_ptr<ButtonPanel> panel;
  FrontWindowRecord front{1, "Untitled - Notepad", 0, 0};
  bool open = true;
};

void BroadcastToAllButtons(benchmark::State& state, Buttons& b) {
  b.open = true;
  b.panel->refresh_buttons();  // edit mode: every window executes the broadcast
  QApplication::processEvents();
  bool on = false;
  for (auto _ : state) {
    b.panel->view_numbers_clicked(on = !on);
    QApplication::processEvents();
  }
  b.open = false;
  b.panel->refresh_buttons();
  QApplication::processEvents();
}

// Waits until the X server has handled every request sent so far (nothing on offscreen).
void x_server_round_trip() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 && x11->display()) XSync(x11->display(), False);
}

void FrontWindowChange(benchmark::State& state, Buttons& b) {
  bool notepad = false;
  for (auto _ : state) {
    b.front.title = (notepad = !notepad) ? "Untitled - Notepad" : "Calculator";
    b.panel->refresh_buttons();
    QApplication::processEvents();
    x_server_round_trip();
    // The buttons that appeared are drawn: Qt answers their exposure, the X server draws.
    QApplication::processEvents();
    x_server_round_trip();
  }
}

// An Xvfb with openbox, for the whole run of the bench.
struct OpenboxSession {
  OpenboxSession() {
    if (!xvfb.started()) return;
    openbox = std::make_unique<testing::ChildProcess>(std::vector<std::string>{"openbox"},
                                                      xvfb.display());
    const bool up = testing::wait_until([&] {
      return testing::output_of("xprop -display " + xvfb.display() + " -root _NET_CURRENT_DESKTOP")
                 .find("CARDINAL") != std::string::npos;
    });
    if (up) qputenv("DISPLAY", xvfb.display().c_str());
    ready = up;
  }
  testing::XvfbSession xvfb;
  std::unique_ptr<testing::ChildProcess> openbox;
  bool ready = false;
};
}  // namespace

int main(int argc, char** argv) {
  const bool under_openbox = argc > 1 && std::strcmp(argv[1], "--openbox") == 0;
  std::unique_ptr<OpenboxSession> session;
  if (under_openbox) {
    --argc;
    ++argv;
    session = std::make_unique<OpenboxSession>();
    if (!session->ready) {
      std::fprintf(stderr, "Xvfb with openbox could not be started\n");
      return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
  } else {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  Buttons buttons;
  benchmark::RegisterBenchmark(
      under_openbox ? "FrontWindowChangeUnderOpenbox" : "FrontWindowChange", FrontWindowChange,
      std::ref(buttons))
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20);
  if (!under_openbox) {
    benchmark::RegisterBenchmark("BroadcastToAllButtons", BroadcastToAllButtons, std::ref(buttons))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
