#pragma once

#include <QByteArray>

namespace tavrin {

// An environment variable that tells Qt how to start (its event dispatcher,
// say), set while the application object is made and put back as it was by
// end(), so that the programs Tavrin starts later do not inherit it.
class QtStartEnvironment {
 public:
  QtStartEnvironment(const char* name, const QByteArray& value);
  QtStartEnvironment(const QtStartEnvironment&) = delete;
  QtStartEnvironment& operator=(const QtStartEnvironment&) = delete;
  ~QtStartEnvironment() { end(); }

  void end();

 private:
  const char* name_;
  bool was_set_;
  QByteArray previous_;
  bool ended_ = false;
};

}  // namespace tavrin
