#include "audio/wave_decode_ogg.h"

#include <cmath>
#include <cstdint>

#include "core/file.h"

namespace {

size_t ReadCallback(void* pointer, size_t size, size_t count, void* source) {
    auto* file = static_cast<CFile*>(source);
    const uint64_t bytes = uint64_t{size} * count;
    if (size == 0 || bytes / size != count) return 0;
    return file->Read(pointer, static_cast<uint32_t>(std::min<uint64_t>(bytes, 0x7FFFFFFFu)));
}

int SeekCallback(void* source, ogg_int64_t offset, int origin) {
    auto* file = static_cast<CFile*>(source);
    file->Seek(static_cast<SeekOrigin>(origin), offset);
    return 0;
}

int CloseCallback(void* source) {
    static_cast<CFile*>(source)->Close();
    return 0;
}

long TellCallback(void* source) { return static_cast<long>(static_cast<CFile*>(source)->Tell()); }

constexpr ov_callbacks kCallbacks = {&ReadCallback, &SeekCallback, &CloseCallback, &TellCallback};

}  // namespace

CWaveDecodeOgg::~CWaveDecodeOgg() {
    if (open_) ov_clear(&vorbis_);
}

bool CWaveDecodeOgg::Open(CFile* file) {
    file_ = file;
    if (!file || open_) return false;
    if (ov_open_callbacks(file, &vorbis_, nullptr, 0, kCallbacks) < 0) return false;
    open_ = true;
    info_ = ov_info(&vorbis_, -1);
    if (!info_ || info_->channels <= 0 || info_->channels > 2 || info_->rate <= 0) return false;
    const double seconds = ov_time_total(&vorbis_, -1);
    const double bytes = std::ceil(seconds * info_->rate * info_->channels * 2);
    // A length the pages claim is only an upper bound for the reader, which
    // stops at the true end; a claim of 2 GiB or more, or none, is refused.
    if (!(bytes >= 0) || bytes >= 2147483648.0) return false;
    decodedBytes_ = static_cast<int32_t>(bytes);
    format_ = Pcm16Format(static_cast<uint16_t>(info_->channels), static_cast<uint32_t>(info_->rate));
    dataBytes_ = static_cast<int32_t>(std::min<uint64_t>(file->Size(), 0x7FFFFFFFu));
    dataStart_ = static_cast<int32_t>(ov_pcm_tell(&vorbis_));
    return true;
}

int32_t CWaveDecodeOgg::Read(void* buffer, int32_t n) {
    if (!open_ || broken_ || n <= 0) return 0;
    auto* out = static_cast<char*>(buffer);
    int32_t got = 0;
    int section = 0;
    while (got < n) {
        const long r = ov_read(&vorbis_, out + got, n - got, 0, 2, 1, &section);
        // The end, and any damage (a hole in the pages too), ends the read;
        // a hole lets a later read go on after it, other damage does not.
        if (r < 0 && r != OV_HOLE) broken_ = true;
        if (r <= 0) break;
        got += static_cast<int32_t>(r);
    }
    return got;
}

bool CWaveDecodeOgg::Seek(int32_t position) {
    if (!open_ || !info_) return false;
    if (!broken_ && ov_pcm_seek(&vorbis_, position / (info_->channels * 2)) != 0) broken_ = true;
    return true;
}

int32_t CWaveDecodeOgg::Tell() {
    if (!open_ || !info_) return 0;
    return static_cast<int32_t>(ov_pcm_tell(&vorbis_) * info_->channels * 2);
}
