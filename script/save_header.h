#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "graphics/pixel32.h"

class CFile;

// What the save list shows of a slot without loading it. Stored as one
// packed block right after the version and the check word of a save file.
struct SaveHeader {
    char DisplayText[1024];
    char SubTitle[64];
    char SlotText[64];
    int32_t Speaker;  // -1 when the text is not a message
    int32_t Reserved;
    int32_t EventIndex;  // -1 = none
    int32_t Year;
    int32_t Month;  // 1 to 12
    int32_t Day;
    int32_t Hour;  // 0 to 23
    int32_t Minute;
    int32_t Second;
};

static_assert(sizeof(SaveHeader) == 1188);
static_assert(std::has_unique_object_representations_v<SaveHeader>);
static_assert(offsetof(SaveHeader, DisplayText) == 0);
static_assert(offsetof(SaveHeader, SubTitle) == 1024);
static_assert(offsetof(SaveHeader, SlotText) == 1088);
static_assert(offsetof(SaveHeader, Speaker) == 1152);
static_assert(offsetof(SaveHeader, Reserved) == 1156);
static_assert(offsetof(SaveHeader, EventIndex) == 1160);
static_assert(offsetof(SaveHeader, Year) == 1164);
static_assert(offsetof(SaveHeader, Month) == 1168);
static_assert(offsetof(SaveHeader, Day) == 1172);
static_assert(offsetof(SaveHeader, Hour) == 1176);
static_assert(offsetof(SaveHeader, Minute) == 1180);
static_assert(offsetof(SaveHeader, Second) == 1184);

template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, SaveHeader>
void VisitFields(Record& r, Visitor& v) {
    v.Text(r.DisplayText);
    v.Text(r.SubTitle);
    v.Text(r.SlotText);
    v.Int(r.Speaker);
    v.Int(r.Reserved);
    v.Int(r.EventIndex);
    v.Int(r.Year);
    v.Int(r.Month);
    v.Int(r.Day);
    v.Int(r.Hour);
    v.Int(r.Minute);
    v.Int(r.Second);
}

using SaveHeaderBytes = std::vector<uint8_t>;
SaveHeaderBytes EncodeSaveHeader(const SaveHeader& header);
// False when the bytes are not one whole header; the header is then left
// alone. Texts always end inside their fields.
bool DecodeSaveHeader(const std::vector<uint8_t>& bytes, SaveHeader& header);

inline constexpr uint32_t kSaveVersion = 100;
inline constexpr int32_t kSaveNumbers = 119;  // 0 to 98 by hand, 99 to 118 auto-saves

// The game definition's four thumbnail sides plus a number of this engine,
// so that a save of another game or thumbnail size counts as damaged.
uint32_t SaveCheckWord();
// "Save\SaveNNN.dat" in the user folder, NNN = number + 1; empty for a number
// outside 0 to 118.
std::string SaveFilePath(int32_t saveNumber);

// The start of a save file from an open stream: -1 when it is not open, 0
// for another version or check word, 1 when both are right. With header
// given, also the header and the two thumbnails; a header block of another
// size leaves the header alone, and a thumbnail whose size is not the game's
// comes back empty rather than with pixels a reader would misplace.
int32_t ReadSaveHeaderFrom(CFile& file, SaveHeader* header, std::vector<Pixel32>* small,
                           std::vector<Pixel32>* large);
// The same for the file of a save number; with header given and no file,
// its speaker is set to -1.
int32_t ReadSaveHeader(int32_t saveNumber, SaveHeader* header, std::vector<Pixel32>* small,
                       std::vector<Pixel32>* large);
