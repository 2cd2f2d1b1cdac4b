/*
 * Records whether the variable was set and its old value before setting it. end() restores that
 * once, unsetting a variable that was absent.
 */
#include "platform/qt/qt_start_environment.h"

#include <QtGlobal>

namespace tavrin {

QtStartEnvironment::QtStartEnvironment(const char* name, const QByteArray& value)
    : name_(name), was_set_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name)) {
  qputenv(name, value);
}

void QtStartEnvironment::end() {
  if (ended_) return;
  ended_ = true;
  if (was_set_) {
    qputenv(name_, previous_);
  } else {
    qunsetenv(name_);
  }
}

}  // namespace tavrin
