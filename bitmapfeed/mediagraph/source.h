#pragma once
// A source filter with its table of output streams, and the output stream
// with its streaming thread. The filter's state changes drive the thread
// through commands: pausing from stopped starts it (init, then pause), run
// and pause pass on, stopping stops it and ends it.
#include <string>

#include "bitmapfeed/mediagraph/base_filter.h"
#include "bitmapfeed/mediagraph/worker_thread.h"

namespace mediagraph {

class CSource;

class CSourceStream : public BaseOutputPin {
 public:
  enum Command { CMD_INIT, CMD_PAUSE, CMD_RUN, CMD_STOP, CMD_EXIT };

  CSourceStream(HRESULT* result, CSource* filter, const std::string& name);
  ~CSourceStream() override;

  HRESULT Active() override;
  HRESULT Inactive() override;
  HRESULT Run(ReferenceTime start) override;
  HRESULT PauseFromRunning() override;

 protected:
  // Fills one sample for the default processing loop: S_OK to deliver it,
  // S_FALSE at the end of the stream, a failure to stop.
  virtual HRESULT FillBuffer(IMediaSample* sample) = 0;
  virtual HRESULT OnThreadCreate() { return S_OK; }
  virtual HRESULT OnThreadDestroy() { return S_OK; }
  virtual HRESULT OnThreadStartPlay() { return S_OK; }
  // The streaming thread's body between pause or run and stop. The default
  // fills and delivers samples until a command arrives, answers run and
  // pause, and returns on stop with the stop still pending.
  virtual HRESULT DoBufferProcessingLoop();

  bool CheckRequest(Command* command);
  // Waits up to the given time for a command; true when one is pending.
  bool WaitForRequest(int milliseconds);
  void Reply(HRESULT result) { thread_.Reply(result); }

  CSource* m_pFilter;

 private:
  enum class Step { Delivered, NoBuffer, Ended, Refused };
  // One sample of the default loop, under the streaming lock.
  Step produceOne();
  void ThreadProc();
  WorkerThread thread_;
};

class CSource : public BaseFilter {
 public:
  CSource(IUnknown* outer, const Guid& clsid);
  // Stops streaming and deletes the streams of the table.
  ~CSource() override;

  int GetPinCount() override;
  BaseOutputPin* GetPin(int index) override;
  CCritSec* pStateLock() { return &m_cStateLock; }

 protected:
  CCritSec m_cStateLock;
  int m_iPins = 0;
  CSourceStream** m_paStreams = nullptr;
};

}  // namespace mediagraph
