/*
 * Checks a message queue shared between threads: posting order, timed waits, waking a waiting
 * thread and many posters at once. TryGet returns at once and Get with a period returns an empty
 * optional when nothing comes, while Get without a period returns the message itself and waits
 * until there is one. Threads here capture the queue by reference, so they are joined before it
 * goes out of scope.
 */
#include "platform/message_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using platform::MessageQueue;
using platform::ThreadMessage;
using namespace std::chrono_literals;

TEST(MessageQueue, MessagesComeOutInPostingOrder) {
  MessageQueue queue;
  queue.Post(1229, 0, 2);
  queue.Post(1235, 1, 2);
  queue.Post(WM_SIMTHREAD_QUIT);
  EXPECT_EQ(queue.TryGet(), (ThreadMessage{1229, 0, 2}));
  EXPECT_EQ(queue.Get(), (ThreadMessage{1235, 1, 2}));
  // A zero period still delivers a message that is already queued.
  EXPECT_EQ(queue.Get(0ms), (ThreadMessage{1227, 0, 0}));
  EXPECT_FALSE(queue.TryGet());
}

TEST(MessageQueue, GetWithTimeoutWaitsAtLeastThePeriodWhenNothingComes) {
  MessageQueue queue;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(queue.Get(30ms));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
}

TEST(MessageQueue, PostFromAnotherThreadWakesAWaitingThread) {
  MessageQueue queue;
  std::optional<ThreadMessage> received;
  std::thread waiter([&] { received = queue.Get(60s); });
  // Gives the waiter time to block first; if it has not, the message simply stays queued for it.
  std::this_thread::sleep_for(20ms);
  platform::IMessagePoster& poster = queue;
  poster.Post(1233, 0, 3);
  waiter.join();
  EXPECT_EQ(received, (ThreadMessage{1233, 0, 3}));
}

// The shape of a simulation worker thread: drain the queue at the top of
// each loop, work, then sleep the period waiting for messages.
TEST(MessageQueue, QuitEndsAWorkerLoopDuringItsSleep) {
  MessageQueue queue;
  int loops = 0;
  std::thread worker([&] {
    for (;;) {
      while (std::optional<ThreadMessage> message = queue.TryGet())
        if (message->message == WM_SIMTHREAD_QUIT) return;
      ++loops;
      if (std::optional<ThreadMessage> message = queue.Get(60s);
          message && message->message == WM_SIMTHREAD_QUIT)
        return;
    }
  });
  queue.Post(WM_SIMTHREAD_QUIT, 0, 0);
  worker.join();
  // The quit is taken either by the first drain, giving 0 loops, or by the sleep after one, giving
  // 1.
  EXPECT_LE(loops, 1);
  EXPECT_EQ(WM_SIMTHREAD_QUIT, 1227u);
}

TEST(MessageQueue, NoMessageIsLostBetweenManyPosters) {
  MessageQueue queue;
  constexpr int kPosters = 4;
  constexpr int kEach = 2000;
  std::vector<std::thread> posters;
  for (int p = 0; p < kPosters; ++p)
    posters.emplace_back([&, p] {
      for (int i = 0; i < kEach; ++i) queue.Post(static_cast<uint32_t>(p), 0, i);
    });
  // The message number is the poster's index, so next[p] is the lParam expected from poster p.
  std::vector<intptr_t> next(kPosters, 0);
  // Exactly 8000 messages are taken, so a lost one would leave Get() waiting here.
  for (int n = 0; n < kPosters * kEach; ++n) {
    ThreadMessage message = queue.Get();
    // Each poster's messages arrive in its own order.
    EXPECT_EQ(message.lParam, next[message.message]++);
  }
  for (std::thread& poster : posters) poster.join();
  EXPECT_FALSE(queue.TryGet());
}

}  // namespace
