#include "platform/qt/qt_program_start.h"

#include <QProcess>

#include "platform/qt/code_page.h"

namespace tavrin {

bool QtProgramStart::start(const std::string& path, WindowStyle /*style*/) {
  QProcess process;
  process.setProgram(to_unicode(path));
  // Its own output and input are not Tavrin's.
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  return process.startDetached();
}

}  // namespace tavrin
