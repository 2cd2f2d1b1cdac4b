#include "platform/qt/qt_start_environment.h"

#include <QtGlobal>

namespace tavrin {

void QtStartEnvironment::set(const char* name, const QByteArray& value) {
  previous_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
  qputenv(name, value);
}

void QtStartEnvironment::end() {
  for (auto entry = previous_.rbegin(); entry != previous_.rend(); ++entry) {
    if (entry->was_set) {
      qputenv(entry->name, entry->value);
    } else {
      qunsetenv(entry->name);
    }
  }
  previous_.clear();
}

}  // namespace tavrin
