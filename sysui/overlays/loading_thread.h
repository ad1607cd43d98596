#pragma once
#include "core/base.h"

// The loading animation, drawn every 16 ms by a worker while the main thread
// loads; the first rendered frame of the main loop deletes it, which stops
// the worker.
//
// Stand-in until the loading animation replaces it: no worker, nothing drawn.
class CLoadingThread : public CBase {
public:
    CLoadingThread() = default;
    ~CLoadingThread() override = default;
    CLoadingThread(const CLoadingThread&) = delete;
    CLoadingThread& operator=(const CLoadingThread&) = delete;
};

inline CLoadingThread* g_pLoadingThread = nullptr;
