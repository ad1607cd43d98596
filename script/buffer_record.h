#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// Buffer slot n: a resource kept loaded ahead of its use. The fill commands
// do not clear the record, so a field that the kind does not use keeps what
// an earlier use of the slot left there. BufferKind -1 marks a free slot.
struct BufferRecord {
    char Name[64];       // file of kinds 0 (image), 1 (sprite set) and 4 (sound)
    int32_t BufferKind;  // -1 = free
    int32_t Number;      // sprite-set row (-2 every row), picture-table or stand-picture index
};

static_assert(sizeof(BufferRecord) == 72);
static_assert(std::has_unique_object_representations_v<BufferRecord>);
static_assert(offsetof(BufferRecord, Name) == 0);
static_assert(offsetof(BufferRecord, BufferKind) == 64);
static_assert(offsetof(BufferRecord, Number) == 68);

template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, BufferRecord>
void VisitFields(Record& r, Visitor& v) {
    v.Text(r.Name);
    v.Int(r.BufferKind);
    v.Int(r.Number);
}
