#include "script/save_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "core/definition_tables.h"
#include "core/file.h"
#include "core/game_definition.h"
#include "core/out_of_memory.h"
#include "core/packed_block_cache.h"
#include "core/replacing_write.h"
#include "core/user_settings.h"
#include "graphics/image_limits.h"
#include "script/field_text.h"
#include "script/record_bytes.h"
#include "script/rewind_history.h"

namespace {

// A save always loads with at least this many backlog records, whatever
// the player's limit is now; a longer backlog only comes from a player
// who allowed one.
constexpr size_t kBacklogEntriesAlwaysRead = 10000;
// Values a script received between two snapshots: far beyond any play.
constexpr uint64_t kMaxReplayLogBytes = uint64_t{64} << 20;
// The fewest bytes one stored snapshot takes: a block's two lengths and at
// least one byte of it, the empty backlog and replay log, and 1000 empty
// pixel copies.
constexpr uint64_t kMinSnapshotBytes = 9 + 4 + 4 + 4 * kScriptObjectCount;

template <class Entry, class Visitor>
void VisitBacklogEntry(Entry& e, Visitor& v) {
    v.Int(e.character);
    v.Int(e.picture);
    v.Int(e.snapshotId);
    v.Int(e.commandCounter);
    v.Text(e.text);
}

// Walks a record's stored bytes and tells whether every text field holds
// its terminator; the other fields are only stepped over.
class TerminatorCheck {
public:
    explicit TerminatorCheck(std::span<const uint8_t> in) : in_(in) {}

    void Int(const int32_t&) { Step(4); }
    void Byte(const uint8_t&) { Step(1); }
    template <size_t N>
    void Ints(const int32_t (&)[N]) {
        Step(4 * N);
    }
    template <size_t N>
    void Bytes(const uint8_t (&)[N]) {
        Step(N);
    }
    template <size_t N>
    void Text(const char (&)[N]) {
        if (pos_ + N > in_.size() || !std::memchr(in_.data() + pos_, 0, N)) ok_ = false;
        Step(N);
    }

    bool Ok() const { return ok_ && pos_ == in_.size(); }

private:
    void Step(size_t n) { pos_ += n; }

    std::span<const uint8_t> in_;
    size_t pos_ = 0;
    bool ok_ = true;
};

size_t ThumbnailPixels(size_t index) {
    const int32_t w = g_gameDef.ThumbnailSize[index * 2];
    const int32_t h = g_gameDef.ThumbnailSize[index * 2 + 1];
    return w > 0 && h > 0 ? static_cast<size_t>(w) * static_cast<size_t>(h) : 0;
}

// --- Writing ----------------------------------------------------------------

void WriteWord(CFile& file, uint32_t word) {
    const uint8_t b[4] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                          static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
    file.Write(b, 4);
}

void WriteState(CFile& file, const GameState& state) {
    std::vector<uint8_t> bytes(kGameStateSize);
    WriteGameState(state, std::span<uint8_t, kGameStateSize>(bytes.data(), kGameStateSize));
    file.WriteArray(bytes);
}

void WriteBacklog(CFile& file, const std::deque<BacklogEntry>& backlog) {
    std::vector<uint8_t> bytes(backlog.size() * sizeof(BacklogEntry));
    for (size_t i = 0; i < backlog.size(); ++i) {
        RecordWriter writer(std::span<uint8_t>(bytes).subspan(i * sizeof(BacklogEntry), sizeof(BacklogEntry)));
        VisitBacklogEntry(backlog[i], writer);
    }
    file.WriteArray(bytes);
}

void WriteImageCopies(CFile& file, const ImageCopyArray& copies) {
    for (const std::vector<Pixel32>& copy : copies) file.WriteArray(copy);
}

// --- Reading ----------------------------------------------------------------

enum class BlobRead { Read, OtherSize, Damaged };

bool PeekRawSize(CFile& file, uint32_t& raw) {
    const uint32_t at = file.Tell();
    uint8_t b[4] = {};
    if (file.Read(b, 4) != 4) return false;
    file.SetPosition(at);
    raw = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
          (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return true;
}

// One packed array of at most maxBytes; a longer one is stepped over
// unread, so that memory never follows a length the reader did not ask for.
template <class T>
BlobRead ReadBlob(CFile& file, std::vector<T>& out, uint64_t maxBytes) {
    out.clear();
    uint32_t raw = 0;
    if (!PeekRawSize(file, raw)) return BlobRead::Damaged;
    if (raw > maxBytes || raw % sizeof(T) != 0) return file.SkipArray() ? BlobRead::OtherSize : BlobRead::Damaged;
    const bool read = FalseOnOutOfMemory([&] { return file.ReadArrayUpTo(out, raw / sizeof(T)); });
    return read ? BlobRead::Read : BlobRead::Damaged;
}

template <class T>
bool ReadExact(CFile& file, std::vector<T>& out, size_t count) {
    return ReadBlob(file, out, uint64_t{count} * sizeof(T)) == BlobRead::Read && out.size() == count;
}

// A part the save list shows: of its exact size or left empty.
template <class T>
bool ReadShown(CFile& file, std::vector<T>& out, size_t count) {
    const BlobRead read = ReadBlob(file, out, uint64_t{count} * sizeof(T));
    if (read == BlobRead::Damaged) return false;
    if (out.size() != count) out.clear();
    return true;
}

bool ReadHeader(CFile& file, SaveHeader& header) {
    std::vector<uint8_t> bytes;
    if (!ReadShown(file, bytes, sizeof(SaveHeader))) return false;
    if (!bytes.empty()) DecodeSaveHeader(bytes, header);
    return true;
}

bool ReadState(CFile& file, std::unique_ptr<GameState>& state) {
    std::vector<uint8_t> bytes;
    if (!ReadExact(file, bytes, kGameStateSize)) return false;
    state = std::make_unique<GameState>();
    TerminatorCheck check(bytes);
    VisitFields(*state, check);
    if (!check.Ok()) return false;
    ReadGameState(std::span<const uint8_t, kGameStateSize>(bytes.data(), kGameStateSize), *state);
    return IsPlayableState(*state);
}

bool ReadBacklog(CFile& file, std::deque<BacklogEntry>& out, size_t maxEntries) {
    std::vector<uint8_t> bytes;
    if (ReadBlob(file, bytes, uint64_t{maxEntries} * sizeof(BacklogEntry)) != BlobRead::Read) return false;
    if (bytes.size() % sizeof(BacklogEntry) != 0) return false;
    out.clear();
    for (size_t at = 0; at < bytes.size(); at += sizeof(BacklogEntry)) {
        const auto stored = std::span<const uint8_t>(bytes).subspan(at, sizeof(BacklogEntry));
        BacklogEntry& e = out.emplace_back();
        TerminatorCheck check(stored);
        VisitBacklogEntry(e, check);
        if (!check.Ok()) return false;
        RecordReader reader(stored);
        VisitBacklogEntry(e, reader);
    }
    return true;
}

// Each copy must be exactly its record's picture, so that the object made
// from it after the load reads no pixel it does not have, and must fit what
// is left of the file's pixel budget before its memory is taken.
bool ReadImageCopies(CFile& file, const GameState& state, ImageCopyArray& out, int64_t& budget) {
    for (size_t n = 0; n < out.size(); ++n) {
        uint32_t raw = 0;
        if (!PeekRawSize(file, raw)) return false;
        out[n].clear();
        if (raw == 0) {
            file.SkipArray();
            continue;
        }
        const ScriptObjectRecord& r = state.ScriptObjects[n];
        if (r.Width <= 0 || r.Height <= 0 || !IsImageSizeAllowed(r.Width, r.Height)) return false;
        const int64_t pixels = int64_t{r.Width} * r.Height;
        if (pixels > budget) return false;
        budget -= pixels;
        if (!ReadExact(file, out[n], static_cast<size_t>(pixels))) return false;
    }
    return true;
}

bool ReadSnapshot(CFile& file, Snapshot& s, const SaveFileLimits& limits, int64_t& budget) {
    return ReadState(file, s.state) && ReadBacklog(file, s.backlog, limits.backlogEntries) &&
           ReadBlob(file, s.replayLog, kMaxReplayLogBytes) == BlobRead::Read &&
           ReadImageCopies(file, *s.state, s.imageCopies, budget);
}

bool ReadParts(CFile& file, SaveFile& out, const SaveFileLimits& limits) {
    if (!file.IsOpen() || file.Size() < 8) return false;
    if (file.ReadUInt32() != kSaveVersion || file.ReadUInt32() != SaveCheckWord()) return false;
    out.header = SaveHeader{};
    if (!ReadHeader(file, out.header) || !ReadShown(file, out.smallThumbnail, ThumbnailPixels(0)) ||
        !ReadShown(file, out.largeThumbnail, ThumbnailPixels(1))) {
        return false;
    }
    int64_t budget = limits.imageCopyPixels;
    if (!ReadState(file, out.state) || !ReadBacklog(file, out.backlog, limits.backlogEntries) ||
        !ReadImageCopies(file, *out.state, out.imageCopies, budget)) {
        return false;
    }
    if (file.Size() - file.Tell() < 4) return false;
    const uint32_t count = file.ReadUInt32();
    if (count > (file.Size() - file.Tell()) / kMinSnapshotBytes) return false;
    out.snapshots.clear();
    for (uint32_t i = 0; i < count; ++i) {
        Snapshot s;
        if (!ReadSnapshot(file, s, limits, budget)) return false;
        out.snapshots.push_back(std::move(s));
        if (out.snapshots.size() > limits.snapshots) out.snapshots.pop_front();
    }
    return true;
}

}  // namespace

SaveFileParts PartsOf(const SaveFile& save) {
    return {save.header, save.smallThumbnail, save.largeThumbnail, *save.state,
            save.backlog, save.imageCopies,   save.snapshots};
}

CPackedBlockCache& SavePackCache() {
    static CPackedBlockCache cache;
    return cache;
}

bool WriteSaveFile(CFile& file, const SaveFileParts& parts) {
    for (const Snapshot& s : parts.snapshots) {
        if (!s.state) return false;
    }
    // The same format as the default level, read back unchanged by every
    // reader, in about half the time.
    constexpr int32_t kSavePackLevel = 1;
    file.SetPacking(kSavePackLevel, &SavePackCache());
    WriteWord(file, kSaveVersion);
    WriteWord(file, SaveCheckWord());
    file.WriteArray(EncodeSaveHeader(parts.header));
    file.WriteArray(parts.smallThumbnail);
    file.WriteArray(parts.largeThumbnail);
    WriteState(file, parts.state);
    WriteBacklog(file, parts.backlog);
    WriteImageCopies(file, parts.imageCopies);
    // The newest snapshots whose copies fit beside the live ones: the reader
    // takes no more.
    int64_t budget = ImageCopyPixelBudget() - ImageCopyPixels(parts.imageCopies);
    size_t kept = 0;
    for (auto s = parts.snapshots.rbegin(); s != parts.snapshots.rend(); ++s) {
        budget -= ImageCopyPixels(s->imageCopies);
        if (budget < 0) break;
        ++kept;
    }
    WriteWord(file, static_cast<uint32_t>(kept));
    for (size_t i = parts.snapshots.size() - kept; i < parts.snapshots.size(); ++i) {
        const Snapshot& s = parts.snapshots[i];
        WriteState(file, *s.state);
        WriteBacklog(file, s.backlog);
        file.WriteArray(s.replayLog);
        WriteImageCopies(file, s.imageCopies);
    }
    file.SetPacking(-1, nullptr);
    SavePackCache().EndFile();
    // Short writes are remembered by the stream; its flush reports them.
    return true;
}

SaveFileLimits PlayerSaveFileLimits() {
    SaveFileLimits limits;
    // As many as the history keeps, which also bounds what a settings file
    // can ask for.
    limits.snapshots = RewindDepthKept();
    limits.backlogEntries =
        std::max(kBacklogEntriesAlwaysRead, static_cast<size_t>(std::max(g_userSettings.BacklogMaxLines, 0)));
    limits.imageCopyPixels = ImageCopyPixelBudget();
    return limits;
}

bool ReadSaveFile(CFile& file, SaveFile& out, const SaveFileLimits& limits) {
    return FalseOnOutOfMemory([&] { return ReadParts(file, out, limits); });
}

bool IsPlayableState(const GameState& state) {
    auto inTable = [](int32_t index, size_t size) { return index < 0 || static_cast<size_t>(index) < size; };
    return state.CallDepth >= -1 && state.CallDepth < kCallStackDepth &&
           inTable(state.VisualState.PictureIndex, CGTable.size()) &&
           inTable(state.BgmState.Number, BGMTable.size());
}

bool RewriteSaveText(int32_t saveNumber, std::string_view text) {
    const std::string path = SaveFilePath(saveNumber);
    std::vector<uint8_t> bytes;
    {
        CFile file;
        if (path.empty() || !file.Open(path, FileMode::Read) || file.Size() > UINT32_MAX) return false;
        const auto size = static_cast<uint32_t>(file.Size());
        if (!FalseOnOutOfMemory([&] {
                bytes.resize(size);
                return true;
            }) ||
            file.Read(bytes.data(), size) != size) {
            return false;
        }
    }
    CFile view;
    view.OpenView(bytes);
    if (view.Size() < 8 || view.ReadUInt32() != kSaveVersion || view.ReadUInt32() != SaveCheckWord()) return false;
    SaveHeader header{};
    if (!ReadHeader(view, header)) return false;
    SetFieldText(header.DisplayText, text);
    const auto rest = std::span<const uint8_t>(bytes).subspan(view.Tell());
    return WriteFileReplacing(path, [&](CFile& file) {
        WriteWord(file, kSaveVersion);
        WriteWord(file, SaveCheckWord());
        file.WriteArray(EncodeSaveHeader(header));
        file.Write(rest.data(), static_cast<uint32_t>(rest.size()));
        return true;
    });
}
