#pragma once
// A critical section that the same thread may enter again, and its scope
// guard.
#include <mutex>

namespace mediagraph {

class CCritSec {
 public:
  void lock() { mutex_.lock(); }
  void unlock() { mutex_.unlock(); }

 private:
  std::recursive_mutex mutex_;
};

using AutoLock = std::lock_guard<CCritSec>;

}  // namespace mediagraph
