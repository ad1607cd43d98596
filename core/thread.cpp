#include "core/thread.h"

#include <chrono>
#include <thread>
#include <utility>

CThread::CThread(platform::ThreadPriority priority) { Start(priority); }

CThread::~CThread() { Stop(); }

void CThread::Run() {}

void CThread::ThreadProc(CThread* self, const std::shared_ptr<Flags>& flags) {
    while (!flags->stopRequested.load()) {
        if (flags->paused.load()) {
            flags->pauseAcknowledged.store(true);
            // Nothing clears the flag while the thread runs, so this is only a
            // safety net; it must not burn a core.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        self->Run();
    }
}

bool CThread::Start(platform::ThreadPriority priority) {
    Stop();
    auto flags = std::make_shared<Flags>();
    // The thread keeps its own reference to the flags; see Flags.
    auto thread = platform::CreateSuspendedThread([this, flags] { ThreadProc(this, flags); }, priority);
    std::lock_guard<std::mutex> guard(lock_);
    flags_ = std::move(flags);
    threadId_ = thread ? thread->Id() : 0;
    thread_ = std::move(thread);
    return thread_ != nullptr;
}

void CThread::Resume() {
    std::lock_guard<std::mutex> guard(lock_);
    if (!thread_ || !flags_->paused.load()) return;
    flags_->paused.store(false);
    thread_->Resume();
}

void CThread::Stop() {
    std::unique_ptr<platform::Thread> running;
    std::unique_ptr<platform::Thread> abandoned;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (thread_) {
            flags_->stopRequested.store(true);
            running = std::move(thread_);
        }
        abandoned = std::move(abandoned_);
    }
    // Outside the lock: the worker may still call Abandon or RequestStop
    // while it finishes its Run. A thread never resumed starts now, sees the
    // stop flag and ends without calling Run. On the worker itself nothing
    // waits: destroying the thread object lets it go, and the flags it holds
    // keep it from coming back to this object.
    for (auto* thread : {&running, &abandoned}) {
        if (!*thread) continue;
        (*thread)->Resume();
        (*thread)->Join();
        thread->reset();
    }
}

void CThread::Abandon() {
    std::lock_guard<std::mutex> guard(lock_);
    if (!thread_) return;
    thread_->Resume();
    flags_->stopRequested.store(true);
    abandoned_ = std::move(thread_);
}

bool CThread::HasThread() const {
    std::lock_guard<std::mutex> guard(lock_);
    return thread_ != nullptr;
}

uint32_t CThread::ThreadId() const {
    std::lock_guard<std::mutex> guard(lock_);
    return threadId_;
}

bool CThread::IsPaused() const {
    std::lock_guard<std::mutex> guard(lock_);
    return flags_ && flags_->paused.load();
}

bool CThread::IsPauseAcknowledged() const {
    std::lock_guard<std::mutex> guard(lock_);
    return flags_ && flags_->pauseAcknowledged.load();
}

bool CThread::IsStopRequested() const {
    std::lock_guard<std::mutex> guard(lock_);
    return !flags_ || flags_->stopRequested.load();
}

void CThread::RequestStop() {
    std::lock_guard<std::mutex> guard(lock_);
    if (flags_) flags_->stopRequested.store(true);
}
