#include "bitmapfeed/mediagraph/worker_thread.h"

#include <chrono>
#include <system_error>

namespace mediagraph {

WorkerThread::~WorkerThread() { Close(); }

bool WorkerThread::Create(std::function<void()> body) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (thread_.joinable()) return false;
  hasRequest_ = false;
  hasReply_ = false;
  running_ = true;
  try {
    thread_ = std::thread([this, body] {
      body();
      std::lock_guard<std::mutex> done(mutex_);
      running_ = false;
      replyPosted_.notify_all();
    });
  } catch (const std::system_error&) {
    running_ = false;
    return false;
  }
  return true;
}

bool WorkerThread::ThreadExists() {
  std::lock_guard<std::mutex> lock(mutex_);
  return thread_.joinable();
}

void WorkerThread::Close() {
  std::thread ending;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ending.swap(thread_);
  }
  if (ending.joinable()) ending.join();
}

HRESULT WorkerThread::CallWorker(int command) {
  std::lock_guard<std::mutex> oneCaller(callMutex_);
  std::unique_lock<std::mutex> lock(mutex_);
  if (!running_) return E_UNEXPECTED;
  request_ = command;
  hasRequest_ = true;
  hasReply_ = false;
  requestPosted_.notify_all();
  replyPosted_.wait(lock, [this] { return hasReply_ || !running_; });
  if (!hasReply_) {
    hasRequest_ = false;
    return E_UNEXPECTED;
  }
  hasReply_ = false;
  return reply_;
}

int WorkerThread::GetRequest() {
  std::unique_lock<std::mutex> lock(mutex_);
  requestPosted_.wait(lock, [this] { return hasRequest_; });
  return request_;
}

bool WorkerThread::CheckRequest(int* command) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!hasRequest_) return false;
  if (command) *command = request_;
  return true;
}

bool WorkerThread::WaitForRequest(int milliseconds, int* command) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!requestPosted_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return hasRequest_; }))
    return false;
  if (command) *command = request_;
  return true;
}

void WorkerThread::Reply(HRESULT result) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!hasRequest_) return;
  hasRequest_ = false;
  reply_ = result;
  hasReply_ = true;
  replyPosted_.notify_all();
}

}  // namespace mediagraph
