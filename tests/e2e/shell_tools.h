#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace tavrin::testing {

// What the end-to-end tests share besides the X session.

// The standard output of a shell command (its standard error is left alone).
std::string output_of(const std::string& command);

// The bytes of a file; empty when it cannot be read.
std::string file_bytes(const std::filesystem::path& path);

// Looks every 50 ms until `condition` holds; false when the time is up first.
template <class Condition>
bool wait_until(Condition condition,
                std::chrono::milliseconds timeout = std::chrono::milliseconds(10000)) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

}  // namespace tavrin::testing
