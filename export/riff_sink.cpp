/*
 * Writes a video through a table of function pointers, with a heap-allocated FileSink as the
 * context behind them. Appends go to the current file position and patches to a given offset,
 * while a cut moves both the end and the position back. Either finish or discard must come last,
 * once, since both close the descriptor and free the context.
 */
#include "export/riff_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>

namespace {

// Bounds the iovec array on the stack in fileAppend; longer lists are refused before anything is
// written.
constexpr int MAX_PIECES = 8;
constexpr const char* TEMPORARY_NAME = ".video-XXXXXX";

struct FileSink {
  int fd = -1;
  std::string target;
  std::string temporary;
};

// Repeats writev until all is out, changing the caller's iovecs as it goes. If pieces of 8 and 100
// bytes get 50 written, the first is skipped and the second goes on at byte 42 with 58 left.
int writeAll(int fd, iovec* v, int count) {
  while (count > 0) {
    const ssize_t n = ::writev(fd, v, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return -1;
    std::size_t left = static_cast<std::size_t>(n);
    while (count > 0 && left >= v->iov_len) {
      left -= v->iov_len;
      ++v;
      --count;
    }
    if (count > 0) {
      v->iov_base = static_cast<char*>(v->iov_base) + left;
      v->iov_len -= left;
    }
  }
  return 0;
}

int fileAppend(void* context, const RiffPiece* pieces, int count) {
  FileSink* s = static_cast<FileSink*>(context);
  if (count < 0 || count > MAX_PIECES) return -1;
  iovec v[MAX_PIECES];
  int used = 0;
  // Empty pieces are dropped, because a writev of nothing returns 0 and writeAll takes that for a
  // failure.
  for (int i = 0; i < count; ++i)
    if (pieces[i].size > 0) v[used++] = {const_cast<void*>(pieces[i].data), pieces[i].size};
  return writeAll(s->fd, v, used);
}

int filePatch(void* context, std::uint64_t offset, const void* data, std::size_t size) {
  FileSink* s = static_cast<FileSink*>(context);
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    // pwrite leaves the file position alone, so the next append still goes to the end.
    const ssize_t n = ::pwrite(s->fd, p, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return -1;
    p += n;
    offset += static_cast<std::uint64_t>(n);
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

int fileCutBack(void* context, std::uint64_t offset) {
  FileSink* s = static_cast<FileSink*>(context);
  if (::ftruncate(s->fd, static_cast<off_t>(offset)) != 0) return -1;
  // ftruncate does not move the file position; without the seek the next append would leave a gap
  // of zeros.
  return ::lseek(s->fd, static_cast<off_t>(offset), SEEK_SET) < 0 ? -1 : 0;
}

int fileFinish(void* context) {
  FileSink* s = static_cast<FileSink*>(context);
  // The data is flushed before the rename, so the target name is not given to bytes the system
  // failed to store.
  bool ok = ::fsync(s->fd) == 0;
  // close stands left of the && so that it runs even after a failed fsync.
  ok = ::close(s->fd) == 0 && ok;
  if (ok && ::rename(s->temporary.c_str(), s->target.c_str()) != 0) {
    std::fprintf(stderr, "The finished video stays in %s: it could not be renamed to %s.\n",
                 s->temporary.c_str(), s->target.c_str());
    ok = false;
  }
  delete s;
  return ok ? 0 : -1;
}

void fileDiscard(void* context) {
  FileSink* s = static_cast<FileSink*>(context);
  ::close(s->fd);
  ::unlink(s->temporary.c_str());
  delete s;
}

}  // namespace

RiffSinkOpener riffSinkOpener = openFileSink;

int openFileSink(const std::string& target, RiffSink* sink) {
  *sink = RiffSink{};
  if (target.empty()) return -1;
  FileSink* s = new (std::nothrow) FileSink;
  if (!s) return -1;
  s->target = target;
  // Named apart from the target, so that a target name as long as the file
  // system allows still gets its temporary file.
  s->temporary = target.substr(0, target.rfind('/') + 1) + TEMPORARY_NAME;
  // mkstemp replaces the X's in place, so it needs the string's own buffer. A target "/a/b.avi"
  // has given "/a/.video-XXXXXX"; one without a slash gives a name in the current folder.
  s->fd = ::mkstemp(&s->temporary[0]);
  if (s->fd < 0) {
    delete s;
    return -1;
  }
  ::fchmod(s->fd, 0644);
  sink->context = s;
  sink->append = fileAppend;
  sink->patch = filePatch;
  sink->cutBack = fileCutBack;
  sink->finish = fileFinish;
  sink->discard = fileDiscard;
  return 0;
}

int sinkAppend(const RiffSink& sink, const void* data, std::size_t size) {
  const RiffPiece piece{data, size};
  return sink.append(sink.context, &piece, 1);
}
