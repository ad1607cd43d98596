#include "audio/wave_stream_thread.h"

#include "audio/wave_stream.h"
#include "platform/event.h"

CWaveStreamThread::CWaveStreamThread(CWaveStream& stream)
    : CThread(platform::ThreadPriority::Normal), stream_(stream) {
    Resume();
}

CWaveStreamThread::~CWaveStreamThread() { Stop(); }

void CWaveStreamThread::Run() {
    platform::Event* const events[] = {stream_.events_[0].get(), stream_.events_[1].get(), stream_.events_[2].get()};
    switch (platform::WaitForEvents(events, platform::kWaitForever)) {
        // The cursor has wrapped to the start: the second half has played.
        case 0: stream_.FillHalf(true, stream_.HalfBytes()); break;
        // The cursor has entered the second half: the first has played.
        case 1: stream_.FillHalf(true, 0); break;
        // Stopped, by the buffer or by the owner; a failed wait ends too
        // rather than spin.
        default: RequestStop(); break;
    }
}
