#pragma once

namespace tavrin {

// The previous-instance test: a mark that only one running default instance
// can hold. It is released by the operating system when the process ends, so a
// crashed run never leaves it behind.
class InstanceMark {
 public:
  virtual ~InstanceMark() = default;
  // Takes the mark for this process; false when another copy holds it.
  virtual bool claim() = 0;
};

}  // namespace tavrin
