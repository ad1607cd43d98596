#pragma once
#include "core/thread.h"

class CWaveStream;

// The refill worker of one playing stream: each run waits for the next
// position notification and refills the half of the ring just played, or
// ends on the stop notification.
class CWaveStreamThread final : public CThread {
public:
    explicit CWaveStreamThread(CWaveStream& stream);
    ~CWaveStreamThread() override;

    void Run() override;

private:
    CWaveStream& stream_;
};
