#pragma once
// A file sink that fails on purpose: the n-th append whose bytes begin with
// a given chunk id (the n-th frame chunk, say) writes half of its bytes and
// then fails, once; everything else passes to a real file sink.
#include <cstdint>
#include <string>

#include "export/riff_sink.h"

namespace avitest {

struct SinkFailure {
  std::string chunkId;  // "00dc", "00db", ...; empty: every append counts
  int failAt = 0;       // 1 for the first such append; 0 never fails
  bool failFinish = false;  // the finish (close and rename) fails too
  int seen = 0;         // such appends so far
  int failures = 0;
  int cutBacks = 0;
};

// The failure that failingSinkOpener arms; reset by the caller.
extern SinkFailure sinkFailure;

// Opens a file sink for the target that fails as sinkFailure says.
int failingSinkOpener(const std::string& target, RiffSink* sink);

}  // namespace avitest
