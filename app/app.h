#pragma once
#include "core/base.h"

// The application: it owns the message loop, which dispatches every waiting
// message and, whenever the queue is empty, runs one idle step.
class CApp : public CBase {
public:
    virtual bool Init() { return true; }
    virtual void Exit() {}
    // One iteration of the main loop.
    virtual void OnIdle() {}

    // Runs until the quit request is taken from the queue; returns its code.
    int Run();
};
