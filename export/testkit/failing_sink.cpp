/*
 * Wraps a real file sink and makes a chosen append or the finish fail, so that tests can watch a
 * writer recover. Calls pass through to the inner sink, while the global sinkFailure says what
 * should fail and collects the counts. Opening a sink does not reset those counts, so they run on
 * from one sink to the next.
 */
#include "export/testkit/failing_sink.h"

#include <cstring>

namespace avitest {

SinkFailure sinkFailure;

namespace {

struct Failing {
  RiffSink inner;
};

// Without a chunkId each append counts. Otherwise the first piece must start with the id's four
// bytes, so a header split over several pieces does not match.
bool counts(const RiffPiece* pieces, int count) {
  if (sinkFailure.chunkId.empty()) return true;
  return count > 0 && pieces[0].size >= 4 &&
         std::memcmp(pieces[0].data, sinkFailure.chunkId.data(), 4) == 0;
}

int append(void* context, const RiffPiece* pieces, int count) {
  Failing* f = static_cast<Failing*>(context);
  // counts is asked first, so seen grows for matching appends alone. The test is for equality:
  // with failAt 3 the third fails and the fourth passes again.
  if (counts(pieces, count) && ++sinkFailure.seen == sinkFailure.failAt) {
    ++sinkFailure.failures;
    // Half of the bytes reach the file, as a full disk would leave them.
    RiffPiece half[8];
    int n = 0;
    std::size_t total = 0;
    for (int i = 0; i < count && i < 8; ++i) total += pieces[i].size;
    // Pieces of 8 and 100 bytes leave 54 to write: the first whole and 46 bytes of the second.
    std::size_t left = total / 2;
    for (int i = 0; i < count && i < 8 && left > 0; ++i) {
      half[n] = pieces[i];
      if (half[n].size > left) half[n].size = left;
      left -= half[n].size;
      ++n;
    }
    f->inner.append(f->inner.context, half, n);
    return -1;
  }
  return f->inner.append(f->inner.context, pieces, count);
}

int patch(void* context, std::uint64_t offset, const void* data, std::size_t size) {
  Failing* f = static_cast<Failing*>(context);
  return f->inner.patch(f->inner.context, offset, data, size);
}

int cutBack(void* context, std::uint64_t offset) {
  Failing* f = static_cast<Failing*>(context);
  ++sinkFailure.cutBacks;
  return f->inner.cutBack(f->inner.context, offset);
}

int finish(void* context) {
  Failing* f = static_cast<Failing*>(context);
  // The inner sink is finished even when failFinish is set, so the file can be in place although
  // the caller gets -1.
  const int result = f->inner.finish(f->inner.context);
  delete f;
  return sinkFailure.failFinish ? -1 : result;
}

void discard(void* context) {
  Failing* f = static_cast<Failing*>(context);
  f->inner.discard(f->inner.context);
  delete f;
}

}  // namespace

int failingSinkOpener(const std::string& target, RiffSink* sink) {
  Failing* f = new Failing;
  if (openFileSink(target, &f->inner) != 0) {
    delete f;
    *sink = RiffSink{};
    return -1;
  }
  sink->context = f;
  sink->append = append;
  sink->patch = patch;
  sink->cutBack = cutBack;
  sink->finish = finish;
  sink->discard = discard;
  return 0;
}

}  // namespace avitest
