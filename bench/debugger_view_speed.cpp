// Feeds 100,000 trace lines at full speed through the debugger and its list
// widgets (the panel and the detached window, both shown, offscreen), the way
// a fast TCP peer delivers them: a batch of lines per event, one event after
// the other. Reports how long the event loop was blocked at most (the longest
// gap between two turns of the loop, seen by a zero-interval timer) while the
// lines come, next to the same measure over an idle stretch of the same run
// (what the machine's scheduling alone costs), and the longest view update
// and paint. The views are updated in batches at most every few tens of
// milliseconds, so the gaps stay short however fast lines come.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/posix/posix_file_system.h"
#include "platform/qt/qt_event_loop.h"
#include "presenters/debugger.h"
#include "ui/debugger_widget.h"

namespace {

constexpr int kLines = 100000;
constexpr int kLinesPerEvent = 100;  // what one read of a busy socket may frame
constexpr int kIdleMs = 300;

double elapsed_ms(const QElapsedTimer& clock) { return clock.nsecsElapsed() / 1e6; }

// The view, with the time each update took.
class TimedView : public tavrin::DebuggerView {
 public:
  explicit TimedView(tavrin::DebuggerWidget& widget) : widget_(widget) {}
  void append_lines(const std::vector<std::string>& lines) override {
    QElapsedTimer clock;
    clock.start();
    widget_.append_lines(lines);
    longest_ms = std::max(longest_ms, elapsed_ms(clock));
    ++updates;
  }
  void clear_lines() override { widget_.clear_lines(); }
  void show_test_send(const std::string& caption, bool counting) override {
    widget_.show_test_send(caption, counting);
  }
  double longest_ms = 0;
  int updates = 0;

 private:
  tavrin::DebuggerWidget& widget_;
};

// The application, timing every paint of a widget.
class PaintTimingApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::Paint) return QApplication::notify(receiver, event);
    QElapsedTimer clock;
    clock.start();
    const bool handled = QApplication::notify(receiver, event);
    longest_paint_ms = std::max(longest_paint_ms, elapsed_ms(clock));
    ++paints;
    return handled;
  }
  double longest_paint_ms = 0;
  int paints = 0;
};

// The longest gap between two turns of the event loop.
class LoopTurns {
 public:
  LoopTurns() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      longest_ms = std::max(longest_ms, elapsed_ms(since_turn_));
      since_turn_.restart();
    });
  }
  void start() {
    longest_ms = 0;
    since_turn_.start();
    timer_.start(0);
  }
  double longest_ms = 0;

 private:
  QTimer timer_;
  QElapsedTimer since_turn_;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  PaintTimingApplication application(argc, argv);
  tavrin::QtEventLoop loop;
  tavrin::LineCore core(loop);
  tavrin::KeyboardSettings keyboard;
  tavrin::PosixFileSystem files;
  tavrin::Application app(core, keyboard, files, tavrin::DrivePaths("/nonexistent"), nullptr);
  tavrin::LineProcessor processor(core);
  tavrin::Debugger debugger(app, core, processor);

  const tavrin::DebuggerWidget::Actions nothing{[] {}, [] {}};
  tavrin::DebuggerWidget panel(nullptr, debugger, app.settings(), nothing, false);
  tavrin::DebuggerWidget detached(nullptr, debugger, app.settings(), nothing, true);
  panel.resize(420, 260);
  detached.resize(720, 420);
  for (tavrin::DebuggerWidget* widget : {&panel, &detached}) {
    widget->show();
  }
  TimedView panel_view(panel);
  TimedView detached_view(detached);
  debugger.set_panel(&panel_view);
  debugger.detached_opened(detached_view);
  QApplication::processEvents();  // laid out and painted once before the clocks start

  // A line as a TCP reception traces it: 60 characters and their codes.
  const std::string text = "000000007919;ITEM00001;QTY 1;LOT-AB001;{ENTER}\r\n0123456789";
  LoopTurns turns;
  double idle_ms = 0;
  double fed_seconds = 0;
  int written = 0;
  QElapsedTimer run;
  std::function<void()> feed = [&] {
    for (int i = 0; i < kLinesPerEvent && written < kLines; ++i, ++written) {
      core.trace.write(text, "RX TCP:");
    }
    if (written < kLines) {
      loop.post(feed);
      return;
    }
    fed_seconds = run.nsecsElapsed() / 1e9;
    // The last batch is shown one refresh later.
    QTimer::singleShot(4 * tavrin::Debugger::kRefreshMs, &application, &QCoreApplication::quit);
  };
  turns.start();
  QTimer::singleShot(kIdleMs, [&] {
    idle_ms = turns.longest_ms;
    turns.start();
    run.start();
    loop.post(feed);
  });
  application.exec();

  std::printf("%d trace lines, %d per event, panel and detached window shown (offscreen)\n", kLines,
              kLinesPerEvent);
  std::printf("fed in %.2f s: %.0f lines per second\n", fed_seconds, kLines / fed_seconds);
  std::printf("view updates: %d (panel), %d (detached); longest %.2f ms and %.2f ms\n",
              panel_view.updates, detached_view.updates, panel_view.longest_ms,
              detached_view.longest_ms);
  std::printf("paints: %d, the longest %.2f ms\n", application.paints,
              application.longest_paint_ms);
  std::printf("event loop blocked at most: %.2f ms while fed, %.2f ms over %d ms idle\n",
              turns.longest_ms, idle_ms, kIdleMs);
  debugger.set_panel(nullptr);
  return 0;
}
