/*
 * Packs a save's summary into bytes and back, and reads the front of a save file in a fixed order:
 * version, check word, header block, small thumbnail, large thumbnail. Each block is read where
 * the one before it ended, so the order cannot change. A wrong version or check word gives 0
 * before any block is touched, while a bad block after them still gives 1.
 */
#include "script/save_header.h"

#include <cstdio>

#include "core/file.h"
#include "core/game_definition.h"
#include "core/out_of_memory.h"
#include "core/player_settings.h"
#include "script/record_bytes.h"

namespace {

// Added into the check word; any fixed number would do, as long as every
// writer and reader of this engine uses the same one.
constexpr uint32_t kCheckBase = 0x5645'4D52u;

// A packed block of elements whose count must be `expected`; anything else
// comes back empty, and a block claiming more is not inflated at all.
template <class T>
bool ReadExactArray(CFile& file, std::vector<T>& out, size_t expected) {
    // The limit bounds the count from above; a shorter block is caught by the size comparison
    // below.
    const bool ok = FalseOnOutOfMemory([&] { return file.ReadArrayUpTo(out, expected); });
    if (!ok || out.size() != expected) {
        out.clear();
        out.shrink_to_fit();
        return false;
    }
    return true;
}

}  // namespace

SaveHeaderBytes EncodeSaveHeader(const SaveHeader& header) {
    SaveHeaderBytes bytes(sizeof(SaveHeader), 0);
    RecordWriter writer(bytes);
    VisitFields(header, writer);
    return bytes;
}

bool DecodeSaveHeader(const std::vector<uint8_t>& bytes, SaveHeader& header) {
    if (bytes.size() != sizeof(SaveHeader)) return false;
    // Fields go into a copy, so an overrun halfway leaves the caller's header whole.
    SaveHeader read = header;
    RecordReader reader(bytes);
    VisitFields(read, reader);
    if (reader.Overrun()) return false;
    header = read;
    return true;
}

uint32_t SaveCheckWord() {
    uint32_t word = kCheckBase;
    for (int32_t side : g_gameDef.ThumbnailSize) word += static_cast<uint32_t>(side);
    return word;
}

std::string SaveFilePath(int32_t saveNumber) {
    if (saveNumber < 0 || saveNumber >= kSaveNumbers) return {};
    char name[32];
    // Number 0 gives Save001.dat and 118 gives Save119.dat.
    std::snprintf(name, sizeof name, "Save\\Save%03d.dat", static_cast<int>(saveNumber + 1));
    return g_userFolder + name;
}

int32_t ReadSaveHeaderFrom(CFile& file, SaveHeader* header, std::vector<Pixel32>* small,
                           std::vector<Pixel32>* large) {
    if (!file.IsOpen()) {
        if (header) header->Speaker = -1;
        return -1;
    }
    if (file.Size() < 8 || file.ReadUInt32() != kSaveVersion || file.ReadUInt32() != SaveCheckWord()) return 0;
    if (!header) return 1;
    std::vector<uint8_t> bytes;
    if (ReadExactArray(file, bytes, sizeof(SaveHeader))) DecodeSaveHeader(bytes, *header);
    const auto& sides = g_gameDef.ThumbnailSize;
    auto pixels = [](int32_t w, int32_t h) {
        // A side of zero or less expects no pixels; widening before the product keeps large sides
        // from overflowing int32_t.
        return w > 0 && h > 0 ? static_cast<size_t>(w) * static_cast<size_t>(h) : size_t{0};
    };
    std::vector<Pixel32> ignored;
    // Read even when the caller wants no small picture, since the large one comes after it.
    ReadExactArray(file, small ? *small : ignored, pixels(sides[0], sides[1]));
    ReadExactArray(file, large ? *large : ignored, pixels(sides[2], sides[3]));
    return 1;
}

int32_t ReadSaveHeader(int32_t saveNumber, SaveHeader* header, std::vector<Pixel32>* small,
                       std::vector<Pixel32>* large) {
    CFile file;
    const std::string path = SaveFilePath(saveNumber);
    // A number outside the slots leaves the file unopened and so ends as -1, like a missing save.
    if (!path.empty()) file.Open(path, FileMode::Read);
    return ReadSaveHeaderFrom(file, header, small, large);
}
