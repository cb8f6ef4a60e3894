/*
 * Checks the alignment of blocks and the count of live ones, comparing with the count at the start
 * because other code in the process may hold blocks.
 */
#include "platform/aligned_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

TEST(AlignedMemory, BlocksAreAlignedAndWritable) {
  const int before = liveBlockCount();
  std::vector<void*> blocks;
  // Sizes on both sides of the 32-byte step, and 0, which must still give a block.
  for (std::ptrdiff_t n : {0, 1, 3, 31, 32, 33, 4096, 1 << 20}) {
    void* p = alignedAlloc(n);
    ASSERT_NE(p, nullptr) << n;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 32, 0u) << n;
    std::memset(p, 0xAB, std::size_t(n));
    blocks.push_back(p);
  }
  EXPECT_EQ(liveBlockCount(), before + int(blocks.size()));
  for (void* p : blocks) alignedFree(p);
  EXPECT_EQ(liveBlockCount(), before);
}

TEST(AlignedMemory, RefusalsLeaveTheCountAlone) {
  const int before = liveBlockCount();
  EXPECT_EQ(alignedAlloc(-1), nullptr);
  // Not negative, so the refusal has to come from the size.
  EXPECT_EQ(alignedAlloc(PTRDIFF_MAX), nullptr);
  alignedFree(nullptr);
  EXPECT_EQ(liveBlockCount(), before);
}
