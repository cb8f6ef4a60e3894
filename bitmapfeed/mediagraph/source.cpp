#include "bitmapfeed/mediagraph/source.h"

namespace mediagraph {

// ------------------------------------------------------------------- stream

CSourceStream::CSourceStream(HRESULT* result, CSource* filter, const std::string& name)
    : BaseOutputPin(filter, filter->pStateLock(), name), m_pFilter(filter) {}

// The filter stops the stream (and with it the thread) before deleting it.
CSourceStream::~CSourceStream() = default;

HRESULT CSourceStream::Active() {
  AutoLock lock(*stateLock_);
  if (thread_.ThreadExists()) return S_OK;
  HRESULT r = BaseOutputPin::Active();
  if (failed(r)) return r;
  if (!thread_.Create([this] { ThreadProc(); })) {
    BaseOutputPin::Inactive();
    return E_FAIL;
  }
  r = thread_.CallWorker(CMD_INIT);
  if (failed(r)) {
    thread_.Close();
    BaseOutputPin::Inactive();
    return r;
  }
  return thread_.CallWorker(CMD_PAUSE);
}

HRESULT CSourceStream::Inactive() {
  AutoLock lock(*stateLock_);
  HRESULT r = BaseOutputPin::Inactive();
  if (thread_.ThreadExists()) {
    thread_.CallWorker(CMD_STOP);
    thread_.CallWorker(CMD_EXIT);
    thread_.Close();
  }
  return r;
}

HRESULT CSourceStream::Run(ReferenceTime) {
  AutoLock lock(*stateLock_);
  return thread_.ThreadExists() ? thread_.CallWorker(CMD_RUN) : S_OK;
}

HRESULT CSourceStream::PauseFromRunning() {
  AutoLock lock(*stateLock_);
  return thread_.ThreadExists() ? thread_.CallWorker(CMD_PAUSE) : S_OK;
}

bool CSourceStream::CheckRequest(Command* command) {
  int c = 0;
  if (!thread_.CheckRequest(&c)) return false;
  if (command) *command = Command(c);
  return true;
}

bool CSourceStream::WaitForRequest(int milliseconds) { return thread_.WaitForRequest(milliseconds, nullptr); }

void CSourceStream::ThreadProc() {
  if (thread_.GetRequest() != CMD_INIT) {
    thread_.Reply(E_UNEXPECTED);
    return;
  }
  HRESULT r = OnThreadCreate();
  if (failed(r)) {
    OnThreadDestroy();
    thread_.Reply(r);
    return;
  }
  thread_.Reply(r);
  for (;;) {
    switch (thread_.GetRequest()) {
      case CMD_EXIT:
        OnThreadDestroy();
        thread_.Reply(S_OK);
        return;
      case CMD_PAUSE:
      case CMD_RUN:
        thread_.Reply(S_OK);
        DoBufferProcessingLoop();
        break;
      case CMD_STOP:
        thread_.Reply(S_OK);
        break;
      default:
        thread_.Reply(E_NOTIMPL);
        break;
    }
  }
}

CSourceStream::Step CSourceStream::produceOne() {
  AutoLock streaming(streamingLock());
  IMediaSample* sample = nullptr;
  if (failed(GetDeliveryBuffer(&sample, nullptr, nullptr, 0))) return Step::NoBuffer;
  HRESULT r = FillBuffer(sample);
  if (r != S_OK) {
    sample->Release();
    DeliverEndOfStream();
    return Step::Ended;
  }
  r = Deliver(sample);
  sample->Release();
  return r == S_OK ? Step::Delivered : Step::Refused;
}

HRESULT CSourceStream::DoBufferProcessingLoop() {
  OnThreadStartPlay();
  Command command = CMD_STOP;
  do {
    while (!CheckRequest(&command)) {
      switch (produceOne()) {
        case Step::Delivered: break;
        case Step::NoBuffer: WaitForRequest(1); break;  // decommitted: wait for the stop
        case Step::Ended:
        case Step::Refused: return S_OK;
      }
    }
    if (command == CMD_RUN || command == CMD_PAUSE)
      Reply(S_OK);
    else if (command != CMD_STOP)
      Reply(E_UNEXPECTED);
  } while (command != CMD_STOP);
  return S_FALSE;
}

// ------------------------------------------------------------------- filter

CSource::CSource(IUnknown* outer, const Guid& clsid) : BaseFilter(outer, &m_cStateLock, clsid) {}

CSource::~CSource() {
  Stop();
  for (int i = 0; i < m_iPins; ++i) delete m_paStreams[i];
  delete[] m_paStreams;
}

int CSource::GetPinCount() {
  AutoLock lock(m_cStateLock);
  return m_iPins;
}

BaseOutputPin* CSource::GetPin(int index) {
  AutoLock lock(m_cStateLock);
  return index >= 0 && index < m_iPins ? m_paStreams[index] : nullptr;
}

}  // namespace mediagraph
