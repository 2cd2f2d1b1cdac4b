/*
 * Wires two triggers to the same dispatch callback. The socket notifier fires when the descriptor
 * is readable, and a connection to the thread's dispatcher runs dispatch at aboutToBlock only
 * while queued() is true. stop() and the destructor both break the aboutToBlock connection, and
 * stop() also disables the notifier.
 */
#include "platform/qt/qt_connection_watch.h"

#include <QAbstractEventDispatcher>
#include <QThread>

namespace tavrin {

QtConnectionWatch::QtConnectionWatch(int descriptor, std::function<void()> dispatch,
                                     std::function<bool()> queued)
    : notifier_(descriptor, QSocketNotifier::Read) {
  QObject::connect(&notifier_, &QSocketNotifier::activated, [dispatch] { dispatch(); });
  if (auto* events = QAbstractEventDispatcher::instance(QThread::currentThread())) {
    before_sleep_ =
        QObject::connect(events, &QAbstractEventDispatcher::aboutToBlock, [dispatch, queued] {
          if (queued()) dispatch();
        });
  }
}

QtConnectionWatch::~QtConnectionWatch() { QObject::disconnect(before_sleep_); }

void QtConnectionWatch::stop() {
  notifier_.setEnabled(false);
  QObject::disconnect(before_sleep_);
}

}  // namespace tavrin
