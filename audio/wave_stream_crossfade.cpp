// The cross-fade of a stream to another piece of the same length: the new
// decoder goes on at the old one's position, and for the fade's length each
// refill mixes the old piece in with a falling weight.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "audio/sound_device.h"
#include "audio/wave_decode.h"
#include "audio/wave_manager.h"
#include "audio/wave_stream.h"
#include "core/file.h"
#include "core/pack.h"
#include "core/paths.h"
#include "graphics/scoped_lock.h"

namespace {

bool SameFormat(const WaveFormat& a, const WaveFormat& b) {
    return a.formatTag == b.formatTag && a.channels == b.channels && a.samplesPerSec == b.samplesPerSec &&
           a.bitsPerSample == b.bitsPerSample && a.blockAlign == b.blockAlign;
}

}  // namespace

void CWaveStream::MixCrossFade(uint32_t bytes, const uint8_t* oldBlock, uint8_t* block) {
    const int64_t frames = crossFadeFrames_;
    if (frames <= 0 || blockAlign_ <= 0) return;
    const int64_t n = bytes / static_cast<uint32_t>(blockAlign_);
    if (n == 0) return;
    const int64_t weight = crossFadeWeight_;
    const int64_t endWeight = (frames - n) * weight / frames;
    const int channels = format_.channels;
    const bool wide = format_.bitsPerSample == 16;
    for (int64_t i = 0; i < n; ++i) {
        const int64_t c = std::max<int64_t>(weight - (weight - endWeight) * i / n, 0);
        for (int ch = 0; ch < channels; ++ch) {
            const int64_t k = i * channels + ch;
            if (wide) {
                int16_t s, o;
                std::memcpy(&s, block + 2 * k, 2);
                std::memcpy(&o, oldBlock + 2 * k, 2);
                const auto mixed = static_cast<int16_t>((256 - c) * s / 256 + c * o / 256);
                std::memcpy(block + 2 * k, &mixed, 2);
            } else {
                const int64_t s = block[k] - 128;
                const int64_t o = oldBlock[k] - 128;
                block[k] = static_cast<uint8_t>((256 - c) * s / 256 + c * o / 256 + 128);
            }
        }
    }
    if (endWeight > 0) {
        crossFadeFrames_ -= n;
        crossFadeWeight_ = static_cast<int32_t>(endWeight);
    } else {
        crossFadeFrames_ = 0;
        crossFadeWeight_ = 0;
        oldDecoder_.reset();
        oldFile_.reset();
    }
}

bool CWaveStream::CrossFadeToEntry(std::string_view name, int32_t ms) {
    if (!g_pDirectSound || !buffer_ || !decoder_) return false;
    if (g_pWaveManager && g_pWaveManager->IsUnplayable(name)) return false;
    auto file = std::make_unique<CFile>();
    if (!file->OpenEntry(name, g_pPack, true)) return false;
    ScopedLock guard(lock_);
    std::string previous = name_;
    name_ = std::string(name);
    ToLowerName(name_);
    if (CrossFadeTo(file, ms)) return true;
    // Refused: the playing decoder keeps its own file, and the new one is
    // closed here.
    name_ = std::move(previous);
    return false;
}

bool CWaveStream::CrossFadeTo(std::unique_ptr<CFile>& file, int32_t ms) {
    std::unique_ptr<CWaveDecode> decoder = MakeDecoder(name_);
    if (!decoder->Open(file.get())) {
        if (g_pWaveManager) g_pWaveManager->RememberUnplayable(name_);
        return false;
    }
    const int32_t total = decoder->DecodedBytes() / blockAlign_ * blockAlign_;
    if (total != totalBytes_ || !SameFormat(decoder->Format(), format_)) return false;
    // An earlier fade still running ends here; its decoder goes before the
    // file it reads.
    oldDecoder_ = std::move(decoder_);
    oldFile_ = std::move(file_);
    decoder_ = std::move(decoder);
    file_ = std::move(file);
    crossFadeWeight_ = 256;
    crossFadeFrames_ = int64_t{std::max(ms, 0)} * bytesPerSecond_ / 1000 / blockAlign_;
    const int32_t at = oldDecoder_->Tell();
    decoder_->Seek(at);
    if (crossFadeFrames_ == 0) {
        oldDecoder_.reset();
        oldFile_.reset();
    }
    if (!oldDecoder_ || (state_ != kPlaying && state_ != kEnding)) return true;

    // Rewrite what the ring holds ahead of the cursor, so the fade is heard
    // at once rather than after the second already buffered: both pieces go
    // back to the sample at the cursor (found from the halves' fill
    // positions, which also holds when the buffered stretch wraps the loop
    // more than once) and are read on from there.
    const uint32_t half = HalfBytes();
    const uint32_t cursorFrames = CWave::GetPositionSamples();
    const uint32_t cursor = cursorFrames * static_cast<uint32_t>(blockAlign_);
    const uint32_t ahead = (lastFilledHalf_ == 0 ? 3 * half : 2 * half) - std::min(cursor, 2 * half);
    const int64_t back = PositionAt(cursorFrames);
    // A refill that is late leaves the cursor where nothing sensible is
    // ahead of it; the next refill starts the fade then.
    if (ahead == 0 || ahead > 2 * half || back < 0) return true;
    const bool region = loopingStream_ || loopEnd_ != static_cast<int32_t>(Frames());
    decoder_->Seek(static_cast<int32_t>(back * blockAlign_));
    oldDecoder_->Seek(static_cast<int32_t>(back * blockAlign_));
    const uint8_t silence = format_.bitsPerSample == 8 ? 0x80 : 0;
    std::vector<uint8_t> fresh(ahead, silence), old(ahead, silence);
    if (region) {
        ReadBlock(*decoder_, fresh.data(), ahead);
        ReadBlock(*oldDecoder_, old.data(), ahead);
    } else {
        decoder_->Read(fresh.data(), static_cast<int32_t>(ahead));
        oldDecoder_->Read(old.data(), static_cast<int32_t>(ahead));
    }
    MixCrossFade(ahead, old.data(), fresh.data());
    WriteRing(cursor % (2 * half), fresh.data(), ahead);
    return true;
}
