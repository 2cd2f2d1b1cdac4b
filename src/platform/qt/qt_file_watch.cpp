/*
 * Keeps one path under QFileSystemWatcher. watch() removes every earlier path, then adds the
 * file's folder and the file, each only if it exists. Both change signals land in changed(), which
 * adds the file again when it exists but is missing from the watch list, and then calls the
 * handler.
 */
#include "platform/qt/qt_file_watch.h"

#include <QFileInfo>

namespace tavrin {

QtFileWatch::QtFileWatch() {
  QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, [this] { changed(); });
  QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, [this] { changed(); });
}

void QtFileWatch::watch(const std::string& path) {
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  file_ = QString::fromStdString(path);
  if (file_.isEmpty()) return;
  const QString folder = QFileInfo(file_).absolutePath();
  if (QFileInfo::exists(folder)) watcher_.addPath(folder);
  if (QFileInfo::exists(file_)) watcher_.addPath(file_);
}

void QtFileWatch::changed() {
  // A file that was replaced or created is a new inode: it is watched afresh.
  if (!file_.isEmpty() && !watcher_.files().contains(file_) && QFileInfo::exists(file_)) {
    watcher_.addPath(file_);
  }
  if (handler_) handler_();
}

}  // namespace tavrin
