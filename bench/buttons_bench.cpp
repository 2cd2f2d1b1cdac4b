// 999 on-screen buttons made of the real Qt windows (offscreen platform):
// the time of one command broadcast to all of them (a "VIEW_NO" in edit mode,
// every window executing it) and of one front-window change (every window
// running its title rule, about half of them changing their visibility).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>
#include <memory>

#include "buttons/button_panel.h"
#include "settings/settings_model.h"
#include "ui/button_window_widget.h"
#include "ui/buttons_panel_widget.h"
#include "virtual_event_loop.h"

namespace {

using namespace tavrin;

struct Buttons {
  Buttons() : panel_widget(settings) {
    settings.define("SW_BUTTONS_MOVE", "0");
    ButtonServices services;
    services.loop = &loop;
    services.configuration_open = [this] { return open; };
    services.front_window = [this] { return &front; };
    panel = std::make_unique<ButtonPanel>(services, panel_widget, [](ButtonWindow& window) {
      return std::make_unique<ButtonWindowWidget>(window);
    });
    for (int i = 0; i < kMaxButtons; ++i) {
      panel->add_clicked();
      // Half of them over the calculator, half over the notepad.
      panel->window(i)->titles_edited(i % 2 ? "CALC" : "NOTEPAD");
    }
    open = false;
    panel->BUTTONS_REFRESH();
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
  b.panel->BUTTONS_REFRESH();  // edit mode: every window executes the broadcast
  QApplication::processEvents();
  bool on = false;
  for (auto _ : state) {
    b.panel->view_numbers_clicked(on = !on);
    QApplication::processEvents();
  }
  b.open = false;
  b.panel->BUTTONS_REFRESH();
  QApplication::processEvents();
}

void FrontWindowChange(benchmark::State& state, Buttons& b) {
  bool notepad = false;
  for (auto _ : state) {
    b.front.title = (notepad = !notepad) ? "Untitled - Notepad" : "Calculator";
    b.panel->BUTTONS_REFRESH();
    QApplication::processEvents();
  }
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  Buttons buttons;
  benchmark::RegisterBenchmark("FrontWindowChange", FrontWindowChange, std::ref(buttons))
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20);
  benchmark::RegisterBenchmark("BroadcastToAllButtons", BroadcastToAllButtons, std::ref(buttons))
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
