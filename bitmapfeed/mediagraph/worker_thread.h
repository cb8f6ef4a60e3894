#pragma once
// A worker thread that its owner drives with commands: CallWorker posts one
// and waits for the worker's Reply. The worker looks at the pending command
// with GetRequest (waiting), CheckRequest (not waiting) or WaitForRequest (up
// to a time); Reply answers and consumes it, so a command the worker only
// looks at stays pending for the next look.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "bitmapfeed/mediagraph/hresult.h"

namespace mediagraph {

class WorkerThread {
 public:
  WorkerThread() = default;
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Starts body on a new thread; false when one exists or none can start.
  bool Create(std::function<void()> body);
  bool ThreadExists();
  // Waits for the thread to end.
  void Close();

  // Owner side: E_UNEXPECTED when the thread has ended without an answer.
  HRESULT CallWorker(int command);

  // Worker side.
  int GetRequest();
  bool CheckRequest(int* command);
  bool WaitForRequest(int milliseconds, int* command);
  void Reply(HRESULT result);

 private:
  std::mutex callMutex_;  // one caller at a time
  std::mutex mutex_;
  std::condition_variable requestPosted_;
  std::condition_variable replyPosted_;
  bool hasRequest_ = false;
  int request_ = 0;
  bool hasReply_ = false;
  HRESULT reply_ = S_OK;
  bool running_ = false;
  std::thread thread_;
};

}  // namespace mediagraph
