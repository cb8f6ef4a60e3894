#include "engine/point_pool.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "engine/project_records.h"
#include "platform/aligned_memory.h"

#if defined(__SANITIZE_ADDRESS__)
#define POINT_POOL_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POINT_POOL_CHECKED 1
#endif
#endif

namespace {

#ifndef POINT_POOL_CHECKED
constexpr std::size_t HUGE_PAGE = std::size_t(2) << 20;
constexpr std::size_t RECORD_BYTES = (sizeof(RoutePoint) + 63) & ~std::size_t(63);
constexpr std::size_t BLOCK_BYTES = 16 * HUGE_PAGE;  // 14,563 records
static_assert(RECORD_BYTES % 64 == 0 && RECORD_BYTES <= BLOCK_BYTES);

// A record given back holds the next one given back before it.
struct FreeRecord {
  FreeRecord* next;
};

struct Pool {
  std::mutex lock;
  FreeRecord* returned = nullptr;
  char* block = nullptr;
  std::size_t used = BLOCK_BYTES;  // no block yet
};

// Never destroyed: records may still be given back while the program ends.
Pool& pool() {
  static Pool* const made = new Pool;
  return *made;
}
#endif

}  // namespace

void* takePointBlock() {
#ifdef POINT_POOL_CHECKED
  return alignedAlloc(sizeof(RoutePoint));
#else
  Pool& p = pool();
  std::lock_guard<std::mutex> guard(p.lock);
  if (FreeRecord* record = p.returned) {
    p.returned = record->next;
    return record;
  }
  if (p.used + RECORD_BYTES > BLOCK_BYTES) {
    void* block = std::aligned_alloc(HUGE_PAGE, BLOCK_BYTES);
    if (!block) return nullptr;
    // Only a hint: refused, the block keeps ordinary pages.
    madvise(block, BLOCK_BYTES, MADV_HUGEPAGE);
    p.block = static_cast<char*>(block);
    p.used = 0;
  }
  void* record = p.block + p.used;
  p.used += RECORD_BYTES;
  return record;
#endif
}

void givePointBlock(void* block) {
  if (!block) return;
#ifdef POINT_POOL_CHECKED
  alignedFree(block);
#else
  Pool& p = pool();
  std::lock_guard<std::mutex> guard(p.lock);
  FreeRecord* record = static_cast<FreeRecord*>(block);
  record->next = p.returned;
  p.returned = record;
#endif
}
