#include "bitmapfeed/mediagraph/worker_thread.h"

#include <gtest/gtest.h>

using namespace mediagraph;

TEST(WorkerThread, CommandsAreAnsweredAndALookLeavesThemPending) {
  WorkerThread w;
  std::vector<int> looked;
  ASSERT_TRUE(w.Create([&] {
    for (;;) {
      int c = w.GetRequest();
      int again = -1;
      EXPECT_TRUE(w.CheckRequest(&again));  // still pending until answered
      EXPECT_EQ(again, c);
      looked.push_back(c);
      w.Reply(HRESULT(c * 10));
      if (c == 0) return;
    }
  }));
  EXPECT_FALSE(w.Create([] {}));  // one thread at a time
  EXPECT_EQ(w.CallWorker(3), 30);
  EXPECT_EQ(w.CallWorker(7), 70);
  EXPECT_EQ(w.CallWorker(0), 0);
  w.Close();
  EXPECT_EQ(looked, (std::vector<int>{3, 7, 0}));
  EXPECT_FALSE(w.ThreadExists());
}

TEST(WorkerThread, ACallToAThreadThatEndsWithoutAnswerFails) {
  WorkerThread w;
  ASSERT_TRUE(w.Create([&] { w.GetRequest(); }));
  EXPECT_EQ(w.CallWorker(1), E_UNEXPECTED);
  w.Close();
  EXPECT_EQ(w.CallWorker(1), E_UNEXPECTED);
}

TEST(WorkerThread, WaitForRequestTimesOutOrSeesTheCommand) {
  WorkerThread w;
  std::atomic<int> timeouts{0};
  ASSERT_TRUE(w.Create([&] {
    int c = -1;
    while (!w.WaitForRequest(5, &c)) ++timeouts;
    w.Reply(HRESULT(c));
  }));
  while (timeouts == 0) std::this_thread::yield();
  EXPECT_EQ(w.CallWorker(4), 4);
  w.Close();
}
