#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "graphics/pixel32.h"
#include "script/game_state.h"
#include "script/object_image_copies.h"
#include "script/rewind_history.h"
#include "script/save_header.h"
#include "text/backlog.h"

class CFile;
class CPackedBlockCache;

// A whole save file as it lies on disk, in file order after the version and
// the check word: the header, the small and the large thumbnail, the block,
// the backlog, one pixel copy per script object and the rewind history,
// oldest snapshot first. Every part is one packed block (an empty one costs
// its 4-byte length), the snapshot count a plain u32.
struct SaveFile {
    SaveHeader header{};
    std::vector<Pixel32> smallThumbnail;
    std::vector<Pixel32> largeThumbnail;
    std::unique_ptr<GameState> state;
    std::deque<BacklogEntry> backlog;
    ImageCopyArray imageCopies;
    std::deque<Snapshot> snapshots;
};

// What the writer takes: the parts where they live, so that a save of the
// running play copies none of its blocks.
struct SaveFileParts {
    const SaveHeader& header;
    const std::vector<Pixel32>& smallThumbnail;
    const std::vector<Pixel32>& largeThumbnail;
    const GameState& state;
    const std::deque<BacklogEntry>& backlog;
    const ImageCopyArray& imageCopies;
    const std::deque<Snapshot>& snapshots;
};

SaveFileParts PartsOf(const SaveFile& save);

// The version, the check word and every part. Of the snapshots only the
// newest that fit the pixel-copy budget (ImageCopyPixelBudget) together
// with the live copies are written, so that the reader takes the file.
// False when a write came up short or a snapshot has no block. The parts are
// packed at zlib's fastest level, and a large part that has not changed
// since the last save written (a rewind snapshot, mostly) is taken back
// packed from SavePackCache.
bool WriteSaveFile(CFile& file, const SaveFileParts& parts);

// The large parts of the last save written, packed.
CPackedBlockCache& SavePackCache();

// How much of a file a reader keeps: the newest `snapshots` snapshots (older
// ones are read, checked and dropped), and backlogs of at most
// `backlogEntries` records. The pixel copies of the whole file, the live
// ones and every snapshot's, hold at most `imageCopyPixels` pixels together.
struct SaveFileLimits {
    size_t snapshots = 0;
    size_t backlogEntries = 0;
    int64_t imageCopyPixels = 0;
};

// The limits of the running game: the player's rewind depth and backlog
// length (never fewer than the backlog's usual bound), and the pixel-copy
// budget of the game's screen.
SaveFileLimits PlayerSaveFileLimits();

// Reads a whole save into `out`, or refuses it. Refused: another version or
// check word, a part cut short or not inflating to its length, a block or
// backlog of the wrong size, a text field without its terminator, a pixel
// copy other than its record's width x height, pixel copies beyond the
// limit's budget (found before any of their memory is taken), a snapshot
// count the bytes cannot hold, and a block IsPlayableState rejects. A header
// or thumbnail of another size is no reason: the header then stays zero and
// the thumbnail empty, as the save list shows them. On false `out` may be
// partly filled.
bool ReadSaveFile(CFile& file, SaveFile& out, const SaveFileLimits& limits);

// The values of a loaded block that the engine uses as indices: the call
// depth, the picture and the music numbers.
bool IsPlayableState(const GameState& state);

// Replaces the display text of the save's header and keeps every other byte
// of the file. False, with the file as it was, when it cannot be read, is
// not a save of this game or cannot be written.
bool RewriteSaveText(int32_t saveNumber, std::string_view text);
