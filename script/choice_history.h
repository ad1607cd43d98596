#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

// Which positions of a choice the player has taken, for one script line:
// the main script's current block when the choice was made. Stored with the
// read marks of each script.
struct ChoiceRecord {
    int32_t Line;
    uint8_t Taken[16];

    bool operator==(const ChoiceRecord&) const = default;
};

static_assert(sizeof(ChoiceRecord) == 20);
static_assert(offsetof(ChoiceRecord, Taken) == 4);
static_assert(std::has_unique_object_representations_v<ChoiceRecord>);

// The choice records of the current script. The read-mark store makes its
// script's list current.
inline std::vector<ChoiceRecord> CurrentChoiceRecords;

// 1 when the position of the choice at the main script's current block was
// taken before, else 0 (also for positions outside 0 to 15).
int32_t IsChoiceTaken(int32_t position);
// Marks the position taken at the current block; positions outside 0 to 15
// are not recorded.
void RecordChoice(int32_t position);
