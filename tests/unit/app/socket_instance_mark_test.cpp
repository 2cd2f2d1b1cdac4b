// The single-copy mark of the default instance: one holder per user and drive root, and a
// later start can ask the holder to show its window.
#include "platform/posix/socket_instance_mark.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

namespace tavrin {
namespace {

// A root of this test's own, so that a running Tavrin of the machine is never touched.
std::string test_root() { return "/nonexistent/mark-test-" + std::to_string(::getpid()); }

TEST(SocketInstanceMarkTest, OneHolderAtATimeAndTheMarkIsFreeOnceItGoes) {
  {
    SocketInstanceMark first(test_root());
    SocketInstanceMark second(test_root());
    ASSERT_TRUE(first.claim());
    EXPECT_TRUE(first.claim()) << "claiming again keeps it";
    EXPECT_FALSE(second.claim());
    SocketInstanceMark other_root(test_root() + "-other");
    EXPECT_TRUE(other_root.claim());
  }
  SocketInstanceMark later(test_root());
  EXPECT_TRUE(later.claim());
}

TEST(SocketInstanceMarkTest, ALaterStartAsksTheHolderToShowItsWindowAndHearsItDid) {
  SocketInstanceMark holder(test_root());
  SocketInstanceMark later(test_root());
  EXPECT_FALSE(later.ask_holder_to_show()) << "nobody holds the mark yet";
  EXPECT_FALSE(holder.take_show_request()) << "not held: nothing to take";
  ASSERT_TRUE(holder.claim());
  EXPECT_FALSE(holder.take_show_request()) << "nobody knocked";
  ASSERT_FALSE(later.claim());

  std::future<bool> asked =
      std::async(std::launch::async, [&] { return later.ask_holder_to_show(); });
  bool taken = false;
  for (int tries = 0; tries < 200 && !taken; ++tries) {
    taken = holder.take_show_request();
    if (!taken) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(taken) << "a knock of the same user";
  EXPECT_TRUE(asked.get()) << "the holder answered";
  EXPECT_FALSE(holder.take_show_request()) << "each knock is taken once";
}

TEST(SocketInstanceMarkTest, AHolderThatTakesNoKnockLeavesItUnanswered) {
  // As the headless program, which has no window to show.
  SocketInstanceMark holder(test_root());
  ASSERT_TRUE(holder.claim());
  EXPECT_FALSE(SocketInstanceMark(test_root()).ask_holder_to_show());
}

}  // namespace
}  // namespace tavrin
