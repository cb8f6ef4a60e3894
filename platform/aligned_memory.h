#pragma once
// Every buffer of the program's own code comes from this pair: 32-byte aligned
// blocks, with a process-wide count of the blocks still alive (a diagnostic).
#include <cstddef>

constexpr std::size_t ALIGNED_BLOCK_ALIGNMENT = 32;

// Returns a 32-byte aligned block of at least n bytes, or nullptr when the heap
// refuses it or n is negative. alignedAlloc(0) gives a valid, freeable block.
void* alignedAlloc(std::ptrdiff_t n);
// Frees a block of alignedAlloc; does nothing for nullptr.
void alignedFree(void* block);
// Blocks handed out and not yet freed.
int liveBlockCount();
