/*
 * Serves a wave's data chunk straight from the file, unconverted. Open records where the chunk
 * starts and how much of it is usable; after that the file's own position is the only cursor, and
 * Read, Seek and Tell translate it through dataStart_.
 */
#include "audio/wave_decode_pcm.h"

#include <algorithm>

#include "core/file.h"

bool CWaveDecodePCM::Open(CFile* file) {
    file_ = file;
    if (!file || !ReadRiffHeader(*file)) return false;
    uint32_t size = 0;
    if (!FindChunk(*file, "fmt ", size) || size > kWaveFormatBytes) return false;
    ReadWaveFormat(*file, size, format_);
    if (!FindChunk(*file, "data", size)) return false;
    dataBytes_ = decodedBytes_ = static_cast<int32_t>(HonestDataSize(*file, size));
    dataStart_ = static_cast<int32_t>(file->Tell());
    return true;
}

int32_t CWaveDecodePCM::Read(void* buffer, int32_t n) {
    if (!file_ || n <= 0) return 0;
    // Chunks after the data are not sound.
    const int32_t left = dataBytes_ - Tell();
    // Seek does not bound its position, so the cursor can already be past the data.
    if (left <= 0) return 0;
    return static_cast<int32_t>(file_->Read(buffer, static_cast<uint32_t>(std::min(n, left))));
}

bool CWaveDecodePCM::Seek(int32_t position) {
    if (!file_ || !file_->IsOpen()) return false;
    return file_->SetPosition(static_cast<uint64_t>(int64_t{dataStart_} + position));
}

int32_t CWaveDecodePCM::Tell() {
    if (!file_) return 0;
    return static_cast<int32_t>(file_->Tell()) - dataStart_;
}
