#include "platform/aligned_memory.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
// The start of the heap block is kept in the 8 bytes just before the address
// handed out, so a 64-bit pointer fits whole.
constexpr std::size_t HEADER_BYTES = sizeof(void*);
constexpr std::size_t EXTRA_BYTES = HEADER_BYTES + ALIGNED_BLOCK_ALIGNMENT - 1;

// Atomic because the preview and encoder threads allocate too.
std::atomic<int> liveBlocks{0};
}  // namespace

void* alignedAlloc(std::ptrdiff_t n) {
  if (n < 0 || static_cast<std::size_t>(n) > SIZE_MAX - EXTRA_BYTES) return nullptr;
  void* start = std::malloc(static_cast<std::size_t>(n) + EXTRA_BYTES);
  if (!start) return nullptr;
  std::uintptr_t address = reinterpret_cast<std::uintptr_t>(start) + HEADER_BYTES;
  address = (address + ALIGNED_BLOCK_ALIGNMENT - 1) & ~std::uintptr_t(ALIGNED_BLOCK_ALIGNMENT - 1);
  std::memcpy(reinterpret_cast<void*>(address - HEADER_BYTES), &start, sizeof start);
  liveBlocks.fetch_add(1, std::memory_order_relaxed);
  return reinterpret_cast<void*>(address);
}

void alignedFree(void* block) {
  if (!block) return;
  void* start;
  std::memcpy(&start, static_cast<char*>(block) - HEADER_BYTES, sizeof start);
  std::free(start);
  liveBlocks.fetch_sub(1, std::memory_order_relaxed);
}

int liveBlockCount() { return liveBlocks.load(std::memory_order_relaxed); }
