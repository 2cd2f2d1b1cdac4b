#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace tavrin::testing {

// CI sets CI=true: there a test whose environment cannot be set up (an X server, a keymap, a
// tray host) must fail, or a broken CI machine would pass everything by skipping it.
inline bool running_in_ci() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::strcmp(ci, "true") == 0;
}

}  // namespace tavrin::testing

// Skips the test with the reason, or fails it with the reason when running in CI.
#define TAVRIN_SKIP_OUTSIDE_CI(reason)        \
  do {                                        \
    if (::tavrin::testing::running_in_ci()) { \
      GTEST_FAIL() << reason << " (CI=true)"; \
    } else {                                  \
      GTEST_SKIP() << reason;                 \
    }                                         \
  } while (false)
