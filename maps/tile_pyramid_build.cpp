/*
 * Builds a tile pyramid with one coordinating thread and a pool of workers, and can ring the
 * finished ranges with copies of an empty tile. The calling thread makes column folders, queues
 * top-level tiles and takes results; workers render, encode, write and halve each tile without
 * holding the lock. Each halved tile goes into its parent's buffer, and the parent is queued once
 * its last expected child is accounted for. Only the job and result queues and the stop flag are
 * shared under the mutex; counters, parents and hooks belong to the calling thread. Folders must
 * exist before a tile is queued, and workers are joined before the build returns.
 */
#include "maps/tile_pyramid_build.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "maps/tile_pyramid_files.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"

namespace {

constexpr std::size_t QUARTER_BYTES = TILE_BYTES / 4;
constexpr std::size_t TILE_ROW_BYTES = std::size_t(TILE_SIZE) * 4;
// Top-level tiles handed out ahead of the workers, per worker.
constexpr int TOP_TILES_AHEAD = 2;

using Buffer = std::unique_ptr<std::uint8_t[]>;

// Gives null instead of throwing when memory runs out, so callers have to test the buffer. Parents
// ask for zeroed memory because quarters that never arrive must stay transparent.
Buffer newBuffer(std::size_t bytes, bool zeroed) {
  Buffer buffer(zeroed ? new (std::nothrow) std::uint8_t[bytes]() : new (std::nothrow) std::uint8_t[bytes]);
  return buffer;
}

struct Job {
  int level = 0, x = 0, y = 0;
  // Null tells runJob to sample the source image, so a parent must never be queued without a
  // buffer.
  Buffer tile;  // a parent's assembled pixels; top-level tiles are sampled by the worker
};

enum JobStatus { JOB_WRITTEN, JOB_WRITE_FAILED, JOB_NO_MEMORY };

struct Result {
  int level = 0, x = 0, y = 0;
  JobStatus status = JOB_WRITTEN;
  std::string png;  // kept when the write failed, for another try
  Buffer quarter;   // the tile halved, for its parent (none at level 0)
};

// A parent tile while its children come in.
struct Parent {
  // Stays null until the first child that brings a quarter.
  Buffer tile;
  int received = 0;
  // Zero means not counted yet; a child that arrives always makes the count at least 1.
  int expected = 0;
};

// The fields cannot overlap: level 19 has 2^20 columns and 2^19 rows, both well below the 25 bits
// each gets.
long long parentKey(int level, int x, int y) {
  return (static_cast<long long>(level) << 50) | (static_cast<long long>(x) << 25) | y;
}

class PyramidBuild {
 public:
  // Keeps references only, so task and hooks must outlive the build.
  PyramidBuild(const TilePyramidTask& task, const TilePyramidHooks& hooks) : task_(task), hooks_(hooks) {
    const TilePyramid& p = task.pyramid;
    for (int level = 0; level <= p.topLevel; ++level) {
      const TileRange& r = p.ranges[level];
      columnState_[level].assign(static_cast<std::size_t>(r.columns()), 0);
      rowTiles_[level].assign(static_cast<std::size_t>(r.rows()), 0);
    }
    total_ = p.tileCount();
  }

  // Alternates between topping up the top-level jobs and handling one result. Handling a result
  // may queue a parent, so coarser levels need no loop of their own.
  int run() {
    startWorkers();
    const TilePyramid& p = task_.pyramid;
    const TileRange& top = p.ranges[p.topLevel];
    long long nextTop = 0;
    const long long topCount = top.count();
    // Three workers give a limit of 6 top-level tiles in flight; without workers it is 2.
    const long long ahead = std::max<long long>(1, static_cast<long long>(workers_.size())) * TOP_TILES_AHEAD;
    while (!failed_ && done_ < total_) {
      while (!failed_ && nextTop < topCount && topInFlight_ < ahead) {
        const int x = top.x0 + static_cast<int>(nextTop % top.columns());
        const int y = top.y0 + static_cast<int>(nextTop / top.columns());
        ++nextTop;
        if (!columnReady(p.topLevel, x)) {
          // A skipped tile still counts as done and still reports to its parent, which would
          // otherwise wait for it forever.
          finishTile(p.topLevel, x, y, nullptr);
          continue;
        }
        ++topInFlight_;
        submit(Job{p.topLevel, x, y, nullptr}, false);
      }
      // Skipped tiles may have completed or failed the build in the loop above, with no result
      // left to wait for.
      if (failed_ || done_ >= total_) break;
      Result result;
      if (!takeResult(result)) {
        failed_ = true;  // nothing left that could finish the pyramid
        break;
      }
      handle(std::move(result));
    }
    // Runs on failure too, since the workers use this object. Tiles already being worked on are
    // still finished and written.
    stopWorkers();
    return failed_ ? -1 : 0;
  }

  // Runs on a worker, or on the calling thread when there are none. It changes only its arguments,
  // so it needs no lock.
  void runJob(Job& job, Result& result) const {
    result.level = job.level;
    result.x = job.x;
    result.y = job.y;
    Buffer tile = std::move(job.tile);
    if (!tile) {
      tile = newBuffer(TILE_BYTES, false);
      if (!tile) {
        result.status = JOB_NO_MEMORY;
        return;
      }
      renderTopLevelTile(task_.source, task_.rect, job.level, job.x, job.y, tile.get());
    }
    // Any encoding failure is reported as lack of memory.
    if (encodeTilePng(tile.get(), result.png) != 0) {
      result.status = JOB_NO_MEMORY;
      return;
    }
    const std::string path = tileFilePath(task_.folder, job.level, job.x, job.y);
    if (writeTileFile(path, result.png) == 0) {
      result.status = JOB_WRITTEN;
      result.png.clear();
    } else {
      result.status = JOB_WRITE_FAILED;
    }
    // The quarter is made even after a failed write, so that a successful retry can go on to the
    // parent without rendering again.
    if (job.level > 0) {
      result.quarter = newBuffer(QUARTER_BYTES, false);
      if (!result.quarter) {
        result.status = JOB_NO_MEMORY;
        return;
      }
      // The quarter is packed: its rows are 1024 bytes apart, half a tile row.
      downsampleToHalf(tile.get(), 4, result.quarter.get(), TILE_ROW_BYTES / 2);
    }
  }

 private:
  // ------------------------------------------------------------ the workers

  void startWorkers() {
    // A negative count starts no threads, and submit then runs each job itself.
    int count = task_.workers;
    if (count == 0) count = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 0; i < count; ++i) {
      try {
        workers_.emplace_back([this] { work(); });
      } catch (...) {
        break;  // the tiles go to the workers there are, or to this thread
      }
    }
  }

  void stopWorkers() {
    {
      // Setting the flag under the lock keeps a worker from missing it between testing the
      // condition and going to sleep.
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
  }

  void work() {
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping takes precedence over jobs still queued.
        if (stopping_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      Result result;
      runJob(job, result);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        results_.push_back(std::move(result));
      }
      arrived_.notify_one();
    }
  }

  // Parents go before the top-level tiles still waiting, so that finished
  // quarters do not pile up.
  void submit(Job job, bool parent) {
    // Only the calling thread touches this count, so it changes outside the lock.
    ++inFlight_;
    if (workers_.empty()) {
      Result result;
      runJob(job, result);
      results_.push_back(std::move(result));
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (parent) jobs_.push_front(std::move(job));
      else jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

  // Waits for one result; false means no job is outstanding. Each job pushes exactly one result,
  // even on failure, so the wait ends as long as inFlight_ is above 0.
  bool takeResult(Result& result) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (inFlight_ == 0) return false;
    arrived_.wait(lock, [this] { return !results_.empty(); });
    result = std::move(results_.front());
    results_.pop_front();
    return true;
  }

  // ------------------------------------------------------------ the calling thread

  bool columnReady(int level, int x) {
    // The folder is tried once a column and the outcome kept, so a failure skips the whole column
    // without asking the hook again.
    int& state = columnState_[level][static_cast<std::size_t>(x - task_.pyramid.ranges[level].x0)];
    if (state == 0) {
      const std::string folder = tileColumnFolder(task_.folder, level, x);
      const int made = hooks_.createFolder ? hooks_.createFolder(hooks_.context, folder) : makeFolders(folder);
      state = made == 0 ? 1 : -1;
    }
    return state > 0;
  }

  void handle(Result result) {
    --inFlight_;
    // Parents do not count towards the limit on top-level tiles.
    if (result.level == task_.pyramid.topLevel) --topInFlight_;
    if (result.status == JOB_NO_MEMORY) {
      if (hooks_.outOfMemory) hooks_.outOfMemory(hooks_.context);
      failed_ = true;
      return;
    }
    if (result.status == JOB_WRITE_FAILED && !writeAgain(result)) {
      failed_ = true;
      return;
    }
    finishTile(result.level, result.x, result.y, std::move(result.quarter));
  }

  // Asks before every attempt and writes the PNG kept in the result. Other workers carry on while
  // the question is open.
  bool writeAgain(const Result& result) {
    const std::string path = tileFilePath(task_.folder, result.level, result.x, result.y);
    for (;;) {
      if (!hooks_.retryWrite || !hooks_.retryWrite(hooks_.context, path)) return false;
      if (writeTileFile(path, result.png) == 0) return true;
    }
  }

  // A tile is done (written, or skipped without a quarter): progress, the
  // row, and its parent.
  void finishTile(int level, int x, int y, Buffer quarter) {
    ++done_;
    if (hooks_.progress) hooks_.progress(hooks_.context, done_, total_);
    const TileRange& range = task_.pyramid.ranges[level];
    if (++rowTiles_[level][static_cast<std::size_t>(y - range.y0)] == range.columns() && hooks_.rowFinished)
      hooks_.rowFinished(hooks_.context);
    if (level > 0) deliverToParent(level - 1, x, y, std::move(quarter));
  }

  void deliverToParent(int level, int childX, int childY, Buffer quarter) {
    const int x = childX / 2, y = childY / 2;
    Parent& parent = parents_[parentKey(level, x, y)];
    // Parents at the edge of the range have fewer than four children. With top-level columns 60 to
    // 74, parent column 37 has child column 74 but not 75.
    if (parent.expected == 0) {
      const TileRange& children = task_.pyramid.ranges[level + 1];
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) parent.expected += children.contains(2 * x + dx, 2 * y + dy) ? 1 : 0;
    }
    if (quarter) {
      if (!parent.tile) parent.tile = newBuffer(TILE_BYTES, true);
      if (!parent.tile) {
        if (hooks_.outOfMemory) hooks_.outOfMemory(hooks_.context);
        failed_ = true;
        return;
      }
      // The low bits of the child's position choose the quarter: child (61, 11) goes to the lower
      // right, 256 * (2048 + 4) = 525312 bytes in.
      std::uint8_t* at = parent.tile.get() + std::size_t(TILE_SIZE / 2) * ((childY & 1) * TILE_ROW_BYTES + (childX & 1) * 4);
      for (int row = 0; row < TILE_SIZE / 2; ++row)
        std::memcpy(at + row * TILE_ROW_BYTES, quarter.get() + row * (TILE_ROW_BYTES / 2), TILE_ROW_BYTES / 2);
    }
    // A child without a quarter counts as received as well.
    if (++parent.received < parent.expected) return;
    // The buffer moves out before the erase, after which the reference parent is no longer valid.
    Job job{level, x, y, std::move(parent.tile)};
    parents_.erase(parentKey(level, x, y));
    if (!columnReady(level, x)) {
      finishTile(level, x, y, nullptr);
      return;
    }
    // A null tile would make runJob sample the source image at this coarser level.
    if (!job.tile) job.tile = newBuffer(TILE_BYTES, true);  // every child was transparent or skipped
    if (!job.tile) {
      if (hooks_.outOfMemory) hooks_.outOfMemory(hooks_.context);
      failed_ = true;
      return;
    }
    submit(std::move(job), true);
  }

  const TilePyramidTask& task_;
  const TilePyramidHooks& hooks_;
  long long total_ = 0, done_ = 0, topInFlight_ = 0, inFlight_ = 0;
  // Read and written by the calling thread alone; workers learn of a failure through stopping_.
  bool failed_ = false;
  std::vector<int> columnState_[TILE_LEVEL_COUNT];  // 0 not made yet, 1 made, -1 failed
  std::vector<int> rowTiles_[TILE_LEVEL_COUNT];     // tiles done in each row
  std::map<long long, Parent> parents_;

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, arrived_;
  // While workers run, this queue, results_ and stopping_ may be touched only under mutex_.
  std::deque<Job> jobs_;
  std::deque<Result> results_;
  bool stopping_ = false;
};

}  // namespace

int buildTilePyramid(const TilePyramidTask& task, const TilePyramidHooks& hooks) {
  const TilePyramid& p = task.pyramid;
  // The level check also keeps the fixed-size arrays indexed by level within bounds.
  if (p.topLevel < 0 || p.topLevel > TILE_TOP_LEVEL_LIMIT || !task.source.bits) return -1;
  PyramidBuild build(task, hooks);
  return build.run();
}

int writeNullTileRing(const std::string& folder, const TilePyramid& pyramid, const std::string& nullTile,
                      const TilePyramidHooks& hooks) {
  std::string bytes;
  if (readWholeFile(nullTile, bytes) != 0) {
    std::fprintf(stderr, "own map: no %s for the ring of empty tiles\n", nullTile.c_str());
    return -1;
  }
  int result = 0;
  // A failure is only remembered, so the remaining copies are still attempted.
  auto copyTo = [&](int level, int x, int y) {
    const std::string column = tileColumnFolder(folder, level, x);
    const int made = hooks.createFolder ? hooks.createFolder(hooks.context, column) : makeFolders(column);
    if (made != 0 || writeFileAtomically(tileFilePath(folder, level, x, y), bytes.data(), bytes.size()) != 0)
      result = -1;
  };
  for (int level = pyramid.topLevel; level >= 0; --level) {
    const TileRange& r = pyramid.ranges[level];
    if (r.count() == 0) continue;
    const int columns = levelColumns(level), rows = levelRows(level);
    // The rows above and below take the corners. A range of columns 60 to 74 and rows 10 to 17
    // gets columns 59 to 75 in rows 9 and 18, then columns 59 and 75 in rows 10 to 17: 50 tiles,
    // none written twice. At 180 degrees west the ring stops and does not wrap round.
    const int left = std::max(r.x0 - 1, 0), right = std::min(r.x1 + 1, columns);
    for (const int y : {r.y0 - 1, r.y1}) {
      if (y < 0 || y >= rows) continue;
      for (int x = left; x < right; ++x) copyTo(level, x, y);
    }
    for (const int x : {r.x0 - 1, r.x1}) {
      if (x < 0 || x >= columns) continue;
      for (int y = r.y0; y < r.y1; ++y) copyTo(level, x, y);
    }
  }
  return result;
}
