/*
 * Exercises the sample allocator by itself, without pins or a filter. The tests follow the order
 * its users must keep: set the properties, commit, take samples, release them, decommit. They also
 * cover the two cases that involve waiting or lifetime: a request that blocks until a buffer
 * returns or a decommit ends it, and a sample that outlives the last outside reference to its
 * allocator.
 */
#include "bitmapfeed/mediagraph/mem_allocator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

using namespace mediagraph;

namespace {
struct Allocator : ::testing::Test {
  void SetUp() override { ASSERT_EQ(MemAllocator::create(&a), S_OK); }
  void TearDown() override {
    if (a) a->Release();
  }
  // Passes on the result of SetProperties and drops the properties actually granted. The defaults
  // ask for no special alignment and no prefix.
  HRESULT setUp(long buffers, long size, long align = 1, long prefix = 0) {
    AllocatorProperties want{buffers, size, align, prefix}, got;
    return a->SetProperties(&want, &got);
  }
  IMemAllocator* a = nullptr;
};
}  // namespace

TEST_F(Allocator, RefusesBadPropertiesAndChangesWhileCommitted) {
  EXPECT_EQ(setUp(1, 100, 3), VFW_E_BADALIGN);
  EXPECT_EQ(setUp(1, 100, 0), VFW_E_BADALIGN);
  EXPECT_EQ(setUp(0, 100), E_INVALIDARG);
  // The refused calls above must have stored nothing, so there is still no size to commit.
  EXPECT_EQ(a->Commit(), VFW_E_SIZENOTSET);
  ASSERT_EQ(setUp(2, 100), S_OK);
  ASSERT_EQ(a->Commit(), S_OK);
  EXPECT_EQ(setUp(1, 50), VFW_E_ALREADY_COMMITTED);
  ASSERT_EQ(a->Decommit(), S_OK);
  EXPECT_EQ(setUp(1, 50), S_OK);
}

TEST_F(Allocator, SamplesHonourAlignmentAndComeBackWhenReleased) {
  ASSERT_EQ(setUp(2, 100, 64, 16), S_OK);
  ASSERT_EQ(a->Commit(), S_OK);
  IMediaSample* s1 = nullptr;
  IMediaSample* s2 = nullptr;
  ASSERT_EQ(a->GetBuffer(&s1, nullptr, nullptr, 0), S_OK);
  ASSERT_EQ(a->GetBuffer(&s2, nullptr, nullptr, 0), S_OK);
  std::uint8_t* p = nullptr;
  ASSERT_EQ(s1->GetPointer(&p), S_OK);
  // The prefix of 16 bytes must not shift the data: the pointer given to the user is itself a
  // multiple of 64.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 64, 0u);
  EXPECT_EQ(s1->GetSize(), 100);
  EXPECT_EQ(s1->GetActualDataLength(), 100);
  EXPECT_EQ(s1->SetActualDataLength(101), VFW_E_BUFFER_OVERFLOW);
  ReferenceTime start = 0, end = 0;
  EXPECT_EQ(s1->GetTime(&start, &end), VFW_E_SAMPLE_TIME_NOT_SET);
  ReferenceTime t0 = 5, t1 = 9;
  s1->SetTime(&t0, &t1);
  s1->SetSyncPoint(true);
  EXPECT_EQ(setUp(1, 10), VFW_E_ALREADY_COMMITTED);
  s1->Release();
  s2->Release();
  // A sample handed out again carries nothing of its last use.
  ASSERT_EQ(a->GetBuffer(&s1, nullptr, nullptr, 0), S_OK);
  EXPECT_EQ(s1->GetTime(&start, &end), VFW_E_SAMPLE_TIME_NOT_SET);
  EXPECT_EQ(s1->IsSyncPoint(), S_FALSE);
  s1->Release();
}

TEST_F(Allocator, GetBufferWaitsForAFreeBufferAndDecommitReleasesTheWait) {
  ASSERT_EQ(setUp(1, 16), S_OK);
  ASSERT_EQ(a->Commit(), S_OK);
  IMediaSample* held = nullptr;
  ASSERT_EQ(a->GetBuffer(&held, nullptr, nullptr, 0), S_OK);

  std::atomic<bool> got{false};
  std::thread waiter([&] {
    IMediaSample* s = nullptr;
    if (a->GetBuffer(&s, nullptr, nullptr, 0) == S_OK) {
      got = true;
      s->Release();
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(got);
  held->Release();  // the waiter takes it
  waiter.join();
  EXPECT_TRUE(got);

  ASSERT_EQ(a->GetBuffer(&held, nullptr, nullptr, 0), S_OK);
  // A plain variable is enough, because it is read only after the join.
  HRESULT waited = S_OK;
  std::thread blocked([&] {
    IMediaSample* s = nullptr;
    waited = a->GetBuffer(&s, nullptr, nullptr, 0);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The one buffer is still held, so nothing but the decommit can end the wait.
  a->Decommit();
  blocked.join();
  EXPECT_EQ(waited, VFW_E_NOT_COMMITTED);
  held->Release();  // memory goes once the last sample is back
  IMediaSample* none = nullptr;
  EXPECT_EQ(a->GetBuffer(&none, nullptr, nullptr, 0), VFW_E_NOT_COMMITTED);
  EXPECT_EQ(none, nullptr);
}

TEST_F(Allocator, AnOutstandingSampleKeepsTheAllocatorAlive) {
  ASSERT_EQ(setUp(1, 8), S_OK);
  ASSERT_EQ(a->Commit(), S_OK);
  IMediaSample* s = nullptr;
  ASSERT_EQ(a->GetBuffer(&s, nullptr, nullptr, 0), S_OK);
  a->Decommit();
  a->Release();
  a = nullptr;
  std::uint8_t* p = nullptr;
  ASSERT_EQ(s->GetPointer(&p), S_OK);
  // The last of the 8 bytes, written after the test has given up its own reference to the
  // allocator.
  p[7] = 1;       // still valid memory
  s->Release();   // frees the allocator
}
