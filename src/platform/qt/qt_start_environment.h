#pragma once

#include <QByteArray>
#include <vector>

namespace tavrin {

// Environment variables that tell Qt how to start (its event dispatcher, say),
// set while the application object is made and put back as they were by
// end(), so that the programs Tavrin starts later do not inherit them.
class QtStartEnvironment {
 public:
  QtStartEnvironment() = default;
  QtStartEnvironment(const QtStartEnvironment&) = delete;
  QtStartEnvironment& operator=(const QtStartEnvironment&) = delete;
  ~QtStartEnvironment() { end(); }

  void set(const char* name, const QByteArray& value);
  // Puts back every variable set, the last one set first.
  void end();

 private:
  struct Previous {
    const char* name;
    bool was_set;
    QByteArray value;
  };
  std::vector<Previous> previous_;
};

}  // namespace tavrin
