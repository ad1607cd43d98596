#include "audio/wave.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <span>
#include <memory>
#include <unordered_set>

#include "audio/sound_device.h"
#include "audio/wave_decode_adpcm.h"
#include "audio/wave_decode_ogg.h"
#include "audio/wave_decode_pcm.h"
#include "core/file.h"
#include "core/paths.h"
#include "platform/sound_buffer.h"
#include "platform/sound_mixer.h"

namespace {

// Every live wave, streams included, for the master volume.
std::unordered_set<CWave*>& WaveRegistry() {
    // Never destroyed: sounds held by globals leave it during exit.
    static auto* registry = new std::unordered_set<CWave*>();
    return *registry;
}

// The capabilities the buffers are asked for: software mixing with
// frequency, pan and volume control and an exact play cursor.
constexpr int32_t kBufferFlags = 0x80E8;

// Reads the whole sound in steps, so memory grows with what the data
// really decodes to, never with a length a header claims.
std::vector<uint8_t> ReadAll(CWaveDecode& decoder) {
    constexpr int32_t kStep = 1 << 20;
    std::vector<uint8_t> pcm;
    const int32_t total = decoder.DecodedBytes();
    while (static_cast<int32_t>(pcm.size()) < total) {
        const size_t at = pcm.size();
        const int32_t want = std::min(kStep, total - static_cast<int32_t>(at));
        pcm.resize(at + static_cast<size_t>(want));
        const int32_t got = decoder.Read(pcm.data() + at, want);
        pcm.resize(at + static_cast<size_t>(std::max(got, 0)));
        if (got < want) break;
    }
    return pcm;
}

std::unique_ptr<CWaveDecode> OpenDecoder(CFile& file) {
    const uint32_t start = file.Tell();
    std::unique_ptr<CWaveDecode> decoders[] = {std::make_unique<CWaveDecodePCM>(),
                                               std::make_unique<CWaveDecodeOgg>(),
                                               std::make_unique<CWaveDecodeADPCM>()};
    for (std::unique_ptr<CWaveDecode>& decoder : decoders) {
        file.SetPosition(start);
        if (decoder->Open(&file)) return std::move(decoder);
    }
    return nullptr;
}

}  // namespace

CWave::CWave() { WaveRegistry().insert(this); }

CWave::~CWave() {
    // Not the virtual one: a stream's own parts are gone by now.
    CWave::Release();
    WaveRegistry().erase(this);
}

void CWave::Release() {
    Stop();
    buffer_.reset();
}

void CWave::PlayOnce() {
    if (!buffer_) return;
    looping_ = false;
    buffer_->SetCurrentPosition(0);
    buffer_->Play(false);
}

void CWave::PlayLoop() {
    if (!buffer_) return;
    looping_ = true;
    buffer_->SetCurrentPosition(0);
    buffer_->Play(true);
}

void CWave::Stop() {
    if (buffer_) buffer_->Stop();
}

void CWave::Pause() { Stop(); }

void CWave::Replay() {
    if (buffer_) buffer_->Play(looping_);
}

bool CWave::Load(CPack* pack, std::string_view name, int32_t speed) {
    Release();
    CFile file;
    if (!file.OpenEntry(name, pack, false)) return false;
    name_ = std::string(name);
    ToLowerName(name_);
    return Decode(file, speed);
}

bool CWave::Decode(CFile& file, int32_t speed) {
    if (!g_pDirectSound) return true;
    std::unique_ptr<CWaveDecode> decoder = OpenDecoder(file);
    if (!decoder) return false;
    format_ = decoder->Format();
    sampleRate_ = static_cast<int32_t>(format_.samplesPerSec);
    bytesPerSecond_ = static_cast<int32_t>(format_.avgBytesPerSec);
    blockAlign_ = format_.blockAlign;
    // A block align that is not the frame size would misplace every
    // position; the buffer refuses the other bad formats itself.
    // In 64 bits: a header's two 16-bit fields can multiply past an int.
    if (format_.bitsPerSample % 8 != 0 ||
        int64_t{format_.blockAlign} != int64_t{format_.channels} * format_.bitsPerSample / 8) {
        return false;
    }
    std::vector<uint8_t> pcm = ReadAll(*decoder);
    decoder.reset();
    if (speed != 10) TimeCompress(pcm, format_, speed);
    dataBytes_ = static_cast<int32_t>(pcm.size());
    bufferFlags_ = kBufferFlags;
    platform::SoundFormat bufferFormat;
    bufferFormat.channels = format_.channels;
    bufferFormat.samplesPerSecond = format_.samplesPerSec;
    bufferFormat.bitsPerSample = format_.bitsPerSample;
    buffer_ = g_pDirectSound->CreateBuffer(bufferFormat, static_cast<uint32_t>(pcm.size()));
    if (!buffer_) return false;
    std::span<uint8_t> first, second;
    if (buffer_->Lock(0, static_cast<uint32_t>(pcm.size()), first, second)) {
        std::copy(pcm.begin(), pcm.begin() + static_cast<ptrdiff_t>(first.size()), first.begin());
        buffer_->Unlock();
    }
    return true;
}

bool CWave::Duplicate(const CWave* source, bool waitForSource) {
    (void)waitForSource;  // every wave is loaded before it is handed out
    if (!source || !source->buffer_) return false;
    Release();
    format_ = source->format_;
    sampleRate_ = source->sampleRate_;
    bytesPerSecond_ = source->bytesPerSecond_;
    blockAlign_ = source->blockAlign_;
    dataBytes_ = source->dataBytes_;
    bufferFlags_ = source->bufferFlags_;
    buffer_ = source->buffer_->Duplicate();
    if (!buffer_) return false;
    name_ = source->name_;
    return true;
}

int32_t CWave::VolumeToBuffer(int32_t volume, int32_t master) {
    const int64_t x = int64_t{volume} * master;
    if (x / 256 <= 0) return platform::kSoundVolumeMin;
    const double db = 2000.0 * std::log10(static_cast<double>(x) / 65536.0);
    return static_cast<int32_t>(std::clamp(db, -2147483648.0, 2147483647.0));
}

int32_t CWave::PanToBuffer(int32_t pan) {
    if (pan == 0) return 0;
    if (pan <= -256) return platform::kSoundPanLeft;
    if (pan >= 256) return platform::kSoundPanRight;
    if (pan < 0) return static_cast<int32_t>(2000.0 * std::log10((pan + 256) / 256.0));
    return static_cast<int32_t>(-2000.0 * std::log10((256 - pan) / 256.0));
}

void CWave::SetVolume(int32_t volume) {
    volume_ = volume;
    if (buffer_) buffer_->SetVolume(VolumeToBuffer(volume, g_masterVolume));
}

void CWave::SetPan(int32_t pan) {
    if (buffer_) buffer_->SetPan(PanToBuffer(pan));
}

bool CWave::IsPlaying() const {
    return buffer_ && (buffer_->GetStatus() & (platform::kSoundStatusPlaying | platform::kSoundStatusLooping)) != 0;
}

uint32_t CWave::GetPositionSamples() const {
    if (!buffer_ || blockAlign_ <= 0) return 0;
    return buffer_->GetCurrentPosition() / static_cast<uint32_t>(blockAlign_);
}

uint32_t CWave::GetPositionMs() const {
    const uint32_t hundredth = static_cast<uint32_t>(sampleRate_) / 100;
    if (!buffer_ || hundredth == 0) return 0;
    return GetPositionSamples() * 10 / hundredth;
}

void CWave::SetPositionMs(uint32_t ms) {
    if (!buffer_) return;
    const uint32_t hundredth = static_cast<uint32_t>(sampleRate_) / 100;
    // A place past the end is refused by the buffer; one past what 32 bits
    // hold must not wrap round into the sound.
    const uint64_t offset = uint64_t{hundredth} * (ms / 10) * static_cast<uint32_t>(blockAlign_);
    if (offset <= UINT32_MAX) buffer_->SetCurrentPosition(static_cast<uint32_t>(offset));
}

void CWave::SetMasterVolume(int32_t volume) {
    g_masterVolume = volume;
    for (CWave* wave : WaveRegistry()) wave->SetVolume(wave->volume_);
}
