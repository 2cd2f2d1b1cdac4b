#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/change_signal.h"

namespace tavrin {

// Without windows the channels' statuses are written as short log lines, each
// change once: a blinking arrow or a repeated caption writes nothing new.
class StatusLog {
 public:
  using Write = std::function<void(const std::string& line)>;
  // The status as one line ("TCP: CONNECT"), empty while there is nothing to say.
  using Describe = std::function<std::string()>;

  explicit StatusLog(Write write) : write_(std::move(write)) {}

  void watch(ChangeSignal& changed, Describe describe);

 private:
  struct Watched {
    Describe describe;
    std::string last;
    ChangeSignal::Connection connection;
  };

  void check(Watched& watched);

  Write write_;
  std::vector<std::unique_ptr<Watched>> watched_;
};

}  // namespace tavrin
