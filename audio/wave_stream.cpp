#include "audio/wave_stream.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <span>
#include <string>
#include <thread>
#include <unordered_set>

#include "audio/sound_device.h"
#include "audio/wave_decode_ogg.h"
#include "audio/wave_decode_pcm.h"
#include "audio/wave_manager.h"
#include "audio/wave_stream_thread.h"
#include "core/file.h"
#include "core/pack.h"
#include "core/paths.h"
#include "graphics/scoped_lock.h"
#include "platform/event.h"
#include "platform/sound_buffer.h"
#include "platform/sound_mixer.h"

namespace {

// Every live stream, for SettleAll; only the main thread makes and frees
// streams.
std::unordered_set<CWaveStream*>& Streams() {
    static auto* streams = new std::unordered_set<CWaveStream*>();
    return *streams;
}

// Those of a loaded wave, with position notifications.
constexpr int32_t kStreamBufferFlags = 0x81E8;

// A loop region shorter than a refill would be read round many times per
// refill; past this many wraps the rest of the refill stays silent, so a
// region of a few samples cannot keep the refill thread from keeping up.
constexpr int kMaxWrapsPerRead = 64;

}  // namespace

std::unique_ptr<CWaveDecode> CWaveStream::MakeDecoder(std::string_view name) {
    std::string extension;
    GetExtension(name, extension);
    ToLowerName(extension);
    if (extension == "ogg") return std::make_unique<CWaveDecodeOgg>();
    return std::make_unique<CWaveDecodePCM>();
}

CWaveStream::CWaveStream() { Streams().insert(this); }

CWaveStream::~CWaveStream() {
    Release();
    Streams().erase(this);
}

void CWaveStream::Release() {
    Stop();
    EndThread();
    buffer_.reset();
    oldDecoder_.reset();
    decoder_.reset();
    oldFile_.reset();
    file_.reset();
    totalBytes_ = 0;
    crossFadeFrames_ = 0;
}

bool CWaveStream::Load(std::string_view name) {
    Release();
    // One that would not decode is not opened again (see CWaveManager).
    if (g_pWaveManager && g_pWaveManager->IsUnplayable(name)) return false;
    file_ = std::make_unique<CFile>();
    if (!file_->OpenEntry(name, g_pPack, true)) return false;
    name_ = std::string(name);
    ToLowerName(name_);
    return Open();
}

bool CWaveStream::Open() {
    if (!g_pDirectSound) return true;
    std::unique_ptr<CWaveDecode> decoder = MakeDecoder(name_);
    if (!decoder->Open(file_.get())) {
        if (g_pWaveManager) g_pWaveManager->RememberUnplayable(name_);
        return false;
    }
    const WaveFormat& f = decoder->Format();
    // Only plain PCM streams; the size of a half comes from the rate and the
    // frame, never from the header's own bytes-per-second claim.
    if (f.formatTag != kWaveFormatPcm || (f.bitsPerSample != 8 && f.bitsPerSample != 16) || f.channels < 1 ||
        f.channels > 2 || int64_t{f.blockAlign} != int64_t{f.channels} * f.bitsPerSample / 8 || f.samplesPerSec < platform::kSoundRateMin ||
        f.samplesPerSec > platform::kSoundRateMax) {
        return false;
    }
    format_ = f;
    blockAlign_ = f.blockAlign;
    sampleRate_ = static_cast<int32_t>(f.samplesPerSec);
    bytesPerSecond_ = sampleRate_ * blockAlign_;
    totalBytes_ = decoder->DecodedBytes() / blockAlign_ * blockAlign_;
    dataBytes_ = totalBytes_;
    platform::SoundFormat bufferFormat;
    bufferFormat.channels = f.channels;
    bufferFormat.samplesPerSecond = f.samplesPerSec;
    bufferFormat.bitsPerSample = f.bitsPerSample;
    buffer_ = g_pDirectSound->CreateBuffer(bufferFormat, 2 * HalfBytes());
    if (!buffer_) return false;
    bufferFlags_ = kStreamBufferFlags;
    decoder_ = std::move(decoder);
    block_.assign(HalfBytes(), 0);
    oldBlock_.assign(HalfBytes(), 0);
    state_ = kStopped;
    loopingStream_ = false;
    loopStart_ = 0;
    loopEnd_ = static_cast<int32_t>(Frames());
    SetVolume(volume_);
    return true;
}

uint32_t CWaveStream::Frames() const {
    return blockAlign_ > 0 ? static_cast<uint32_t>(totalBytes_ / blockAlign_) : 0;
}

void CWaveStream::PlayLoop(uint32_t startSample, int32_t loopStart) {
    Start(startSample, true, loopStart, static_cast<int32_t>(Frames()));
}

void CWaveStream::PlayOnce(uint32_t startSample) { Start(startSample, false, 0, static_cast<int32_t>(Frames())); }

// The loop points are in place before the first refill, so a resumed or
// replayed stream keeps a loop region set earlier from its first second on.
void CWaveStream::Start(uint32_t startSample, bool looping, int32_t loopStart, int32_t loopEnd) {
    if (!buffer_ || !decoder_ || startSample >= Frames()) return;
    if (!StartNotify()) return;
    {
        ScopedLock guard(lock_);
        firstHalfPosition_ = secondHalfPosition_ = -1;
        loopingStream_ = looping;
        wrapCount_ = 0;
        loopEnd_ = std::clamp(loopEnd, 1, static_cast<int32_t>(Frames()));
        // A loop start from the game's data outside the sound would read
        // nothing round and round.
        loopStart_ = std::clamp(loopStart, 0, loopEnd_ - 1);
        const int32_t at = static_cast<int32_t>(startSample) * blockAlign_;
        decoder_->Seek(at);
        if (oldDecoder_) oldDecoder_->Seek(at);
        state_ = kPlaying;
    }
    FillHalf(false, 0);
    CWave::PlayLoop();
}

bool CWaveStream::StartNotify() {
    EndThread();
    const uint32_t half = HalfBytes();
    for (auto& event : events_) event = std::make_unique<platform::Event>(false, false);
    const platform::SoundNotification notifications[] = {
        {0, events_[0].get()}, {half, events_[1].get()}, {platform::kSoundNotifyAtStop, events_[2].get()}};
    if (buffer_->SetNotifications(notifications)) {
        thread_ = std::make_unique<CWaveStreamThread>(*this);
        if (thread_->HasThread()) return true;
        thread_.reset();
    }
    EndThread();
    return false;
}

void CWaveStream::EndThread() {
    // Ends a cursor spin of the refill thread.
    state_ = kStopped;
    if (buffer_) buffer_->Stop();
    if (events_[2]) events_[2]->Set();
    // The thread object's destructor waits for the thread to end.
    thread_.reset();
    // The buffer must not signal the events once they are gone.
    if (buffer_) buffer_->SetNotifications({});
    for (auto& event : events_) event.reset();
}

void CWaveStream::Stop() {
    if (!buffer_ || (state_ == kStopped && !thread_)) return;
    state_ = kStopped;
    buffer_->Stop();
    EndThread();
}

void CWaveStream::Pause() {
    if (!buffer_ || state_ == kPaused || state_ == kStopped) return;
    pausePosition_ = GetPositionSamples();
    Stop();
    state_ = kPaused;
}

void CWaveStream::Resume() {
    if (state_ != kPaused) return;
    Start(pausePosition_, loopingStream_, loopingStream_ ? loopStart_ : 0, loopEnd_);
}

void CWaveStream::Replay() {
    if (!buffer_) return;
    Stop();
    Start(0, loopingStream_, loopStart_, loopEnd_);
}

bool CWaveStream::SetLoopPoints(int32_t loopStart, int32_t loopEnd) {
    const int32_t frames = static_cast<int32_t>(Frames());
    if (frames <= 0) return false;
    loopEnd = std::clamp(loopEnd, 1, frames);
    loopStart = std::clamp(loopStart, 0, frames - 1);
    if (loopStart >= loopEnd) return false;
    ScopedLock guard(lock_);
    loopStart_ = loopStart;
    loopEnd_ = loopEnd;
    return true;
}

bool CWaveStream::IsCrossFading() const {
    ScopedLock guard(lock_);
    return oldDecoder_ != nullptr;
}

uint32_t CWaveStream::GetPositionSamples() const {
    if (!thread_ || !buffer_ || state_ == kStopped || blockAlign_ <= 0) return 0;
    ScopedLock guard(lock_);
    return static_cast<uint32_t>(std::max<int64_t>(PositionAt(CWave::GetPositionSamples()), 0));
}

int64_t CWaveStream::PositionAt(uint32_t cursor) const {
    const int64_t half = HalfBytes() / static_cast<uint32_t>(blockAlign_);
    const int64_t filled = cursor < half ? firstHalfPosition_ : secondHalfPosition_;
    if (filled < 0) return -1;
    const int64_t p = cursor + filled / blockAlign_ - (cursor < half ? 0 : half);
    const bool region = loopingStream_ || loopEnd_ != static_cast<int32_t>(Frames());
    const int64_t end = region ? loopEnd_ : Frames();
    if (p < end) return p;
    // Heard past the loop end: the ring already holds the loop start again.
    if (region && loopEnd_ > loopStart_) return loopStart_ + (p - end) % (loopEnd_ - loopStart_);
    return Frames();
}

uint32_t CWaveStream::GetPositionMs() const {
    const uint32_t hundredth = static_cast<uint32_t>(sampleRate_) / 100;
    if (!thread_ || !buffer_ || hundredth == 0) return 0;
    return static_cast<uint32_t>(uint64_t{GetPositionSamples()} * 10 / hundredth);
}

bool CWaveStream::ReadBlock(CWaveDecode& decoder, uint8_t* block, uint32_t n) {
    const uint32_t loopEnd = static_cast<uint32_t>(loopEnd_ * blockAlign_);
    const uint32_t loopStart = static_cast<uint32_t>(loopStart_ * blockAlign_);
    uint32_t done = 0;
    bool wrapped = false;
    bool readSinceWrap = true;
    for (int wraps = 0; done < n && wraps <= kMaxWrapsPerRead;) {
        const uint32_t at = static_cast<uint32_t>(std::max(decoder.Tell(), 0));
        int32_t got = 0;
        uint32_t want = 0;
        if (at < loopEnd) {
            want = std::min(n - done, loopEnd - at);
            got = std::max(decoder.Read(block + done, static_cast<int32_t>(want)), 0);
            done += static_cast<uint32_t>(got);
            if (got > 0) readSinceWrap = true;
        }
        if (at < loopEnd && got == static_cast<int32_t>(want)) continue;
        // At the loop end (or past it, when it was moved), or at the true
        // end of a sound shorter than it claimed: on from the loop start,
        // unless nothing came from there either.
        if (!readSinceWrap) break;
        decoder.Seek(static_cast<int32_t>(loopStart));
        wrapped = true;
        readSinceWrap = false;
        ++wraps;
    }
    return wrapped;
}

void CWaveStream::FillHalf(bool wait, uint32_t offset) {
    if (state_ == kStopped) return;
    const uint32_t half = HalfBytes();
    if (wait) {
        const uint32_t halfFrames = half / static_cast<uint32_t>(blockAlign_);
        for (;;) {
            if (state_ == kStopped) return;
            const uint32_t cursor = CWave::GetPositionSamples();
            if (offset == 0 ? cursor >= halfFrames : cursor < halfFrames) break;
            std::this_thread::yield();
        }
    }
    ScopedLock guard(lock_);
    if (!decoder_ || !buffer_) return;
    (offset == 0 ? firstHalfPosition_ : secondHalfPosition_) = decoder_->Tell();
    const uint8_t silence = format_.bitsPerSample == 8 ? 0x80 : 0;
    std::fill(block_.begin(), block_.end(), silence);
    if (state_ != kEnding) {
        const bool region = loopingStream_ || loopEnd_ != static_cast<int32_t>(Frames());
        if (region) {
            if (ReadBlock(*decoder_, block_.data(), half)) ++wrapCount_;
            if (oldDecoder_) {
                std::fill(oldBlock_.begin(), oldBlock_.end(), silence);
                ReadBlock(*oldDecoder_, oldBlock_.data(), half);
                MixCrossFade(half, oldBlock_.data(), block_.data());
            }
        } else {
            const int32_t got = decoder_->Read(block_.data(), static_cast<int32_t>(half));
            if (oldDecoder_) {
                std::fill(oldBlock_.begin(), oldBlock_.end(), silence);
                oldDecoder_->Read(oldBlock_.data(), static_cast<int32_t>(half));
                MixCrossFade(half, oldBlock_.data(), block_.data());
            }
            // A short read is the end too: an Ogg length is only rounded
            // from its pages, and a wave may hold less than it claims.
            if (got < static_cast<int32_t>(half) || decoder_->Tell() >= totalBytes_) {
                ++wrapCount_;
                int32_t playing = kPlaying;
                state_.compare_exchange_strong(playing, kEnding);
            }
        }
    }
    WriteRing(offset, block_.data(), half);
    // Published only once the half is in the ring: a settled stream must
    // never let the mixer reach bytes still being written.
    lastFilledHalf_ = offset;
}

void CWaveStream::WriteRing(uint32_t offset, const uint8_t* bytes, uint32_t n) {
    std::span<uint8_t> first, second;
    if (!buffer_->Lock(offset, n, first, second)) return;
    std::memcpy(first.data(), bytes, first.size());
    if (!second.empty()) std::memcpy(second.data(), bytes + first.size(), second.size());
    buffer_->Unlock();
}

bool CWaveStream::IsSettled() const {
    const int32_t state = state_;
    if (!thread_ || !buffer_ || (state != kPlaying && state != kEnding)) return true;
    // The notification of a ring offset has fired once the cursor is past
    // it, and the refill it wakes writes the half just left.
    const uint32_t cursor = CWave::GetPositionSamples();
    const uint32_t halfFrames = HalfBytes() / static_cast<uint32_t>(blockAlign_);
    const uint32_t expected = cursor > halfFrames ? 0 : (cursor > 0 ? HalfBytes() : 0);
    return lastFilledHalf_ == expected;
}

void CWaveStream::SettleAll() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (const CWaveStream* stream : Streams()) {
        while (!stream->IsSettled() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
}
