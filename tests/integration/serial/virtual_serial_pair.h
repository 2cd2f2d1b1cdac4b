#pragma once

#include <sys/types.h>

#include <string>

namespace tavrin::testing {

// Two linked pseudo-terminals made by socat: one linked as a numbered port
// (`link`), the other held open here as the device at the far end.
class VirtualSerialPair {
 public:
  VirtualSerialPair(const std::string& link, const std::string& peer_link);
  ~VirtualSerialPair();
  VirtualSerialPair(const VirtualSerialPair&) = delete;
  VirtualSerialPair& operator=(const VirtualSerialPair&) = delete;

  bool ready() const { return peer_ >= 0; }
  void write(const std::string& bytes) const;
  // Reads until `size` bytes came or the time is up.
  std::string read(size_t size, double seconds) const;
  // The bytes that have arrived already, without waiting.
  std::string read_waiting() const;

 private:
  pid_t socat_ = -1;
  int peer_ = -1;
};

}  // namespace tavrin::testing
