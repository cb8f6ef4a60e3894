#pragma once
// A hint to the processor to bring in the memory at base + offset before it
// is read; a wrong address costs nothing but the fetch.
#include <cstddef>
#include <cstdint>

inline void prefetchAt(const void* base, std::size_t offset) {
  __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(base) + offset));
}
