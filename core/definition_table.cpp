/*
 * Converts between typed column tables and records in memory, guided by a schema. ListSlots
 * flattens the schema into slots sorted by image offset, and both directions work from that list.
 * Begin must succeed before ReadRow: it matches the entry's columns to the slots and leaves the
 * file at the first row. The writer puts out its header on construction, and AddRow appends rows
 * to the same buffer.
 */
#include "core/definition_table.h"

#include <algorithm>

namespace {

// Enough for any record of the game definition; a larger count is not a
// table of ours.
constexpr int32_t kMaxColumns = 65536;

void* SlotTarget(const RecordSchema& schema, const RecordSlot& slot, void* record) {
    return schema.fields[slot.field].at(record, slot.element, slot.part);
}

}  // namespace

// Reports the first clash in offset order; problem may be null.
bool ListSlots(const RecordSchema& schema, std::vector<RecordSlot>& slots, std::string* problem) {
    slots.clear();
    for (uint32_t f = 0; f < schema.fields.size(); ++f) {
        const RecordField& field = schema.fields[f];
        for (uint32_t r = 0; r < field.runCount; ++r) {
            const SlotRun& run = field.runs[r];
            for (uint32_t e = run.first; e < run.first + run.count && e < field.elements; ++e) {
                for (uint32_t p = 0; p < field.parts; ++p) {
                    // A run at offset 40 with stride 4 places its third element at 40 + 2 * 4 =
                    // 48, before the part's own offset is added.
                    const uint32_t offset = run.offset + (e - run.first) * run.stride + field.partOffset[p];
                    slots.push_back({offset, field.partType[p], f, e, p});
                }
            }
        }
    }
    // The check below compares neighbours only, so it needs offset order, as do the writer's walks
    // over the slots.
    std::sort(slots.begin(), slots.end(),
              [](const RecordSlot& a, const RecordSlot& b) { return a.offset < b.offset; });
    uint32_t end = 0;
    for (const RecordSlot& slot : slots) {
        // A string at 32 ends at 60, so the next slot may start at 60 but not at 59. Gaps pass and
        // count as padding.
        if (slot.offset < end || slot.offset + SlotBytes(slot.type) > schema.imageBytes) {
            if (problem) {
                *problem = std::string(schema.name) + ": " + schema.fields[slot.field].name + " at " +
                           std::to_string(slot.offset) + " overlaps or leaves the image";
            }
            return false;
        }
        end = slot.offset + SlotBytes(slot.type);
    }
    return true;
}

// Moves a cursor through the record image, one column at a time. The schema is kept by pointer and
// must outlive the reader.
bool CDefinitionTableReader::Begin(CFile& file, const RecordSchema& schema) {
    schema_ = &schema;
    steps_.clear();
    if (!ListSlots(schema, slots_)) return false;

    const auto count = static_cast<int32_t>(file.ReadUInt32());
    const uint64_t left = file.Size() - std::min<uint64_t>(file.Size(), file.Tell());
    // Fifteen columns need 60 more bytes in the entry. A count of 0 passes and gives a reader
    // without rows.
    if (count < 0 || count > kMaxColumns || static_cast<uint64_t>(count) * 4 > left) return false;

    // Which slot starts at each image byte, and which bytes are padding.
    std::vector<int32_t> startsAt(schema.imageBytes, -1);
    std::vector<bool> covered(schema.imageBytes, false);
    for (size_t i = 0; i < slots_.size(); ++i) {
        startsAt[slots_[i].offset] = static_cast<int32_t>(i);
        for (uint32_t b = 0; b < SlotBytes(slots_[i].type); ++b) covered[slots_[i].offset + b] = true;
    }

    uint32_t cursor = 0;
    for (int32_t c = 0; c < count; ++c) {
        const auto code = static_cast<int32_t>(file.ReadUInt32());
        if (code < 1 || code > 3) continue;
        const auto type = static_cast<ColumnType>(code);
        // Must come before startsAt[cursor]: once a 72-byte image is full, cursor is 72, one past
        // the last element.
        if (cursor + SlotBytes(type) > schema.imageBytes) return false;
        const int32_t slot = startsAt[cursor];
        if (slot >= 0 && slots_[slot].type == type) {
            // The step points into slots_, so that vector must not change until the next Begin.
            steps_.push_back({type, &slots_[slot]});
        } else if (type == ColumnType::Byte && !covered[cursor]) {
            // In CharacterDef a byte column at 37 is padding; one at 0 would lie on the name
            // string and is refused.
            steps_.push_back({type, nullptr});
        } else {
            return false;
        }
        cursor += SlotBytes(type);
    }
    return true;
}

bool CDefinitionTableReader::HasRow(CFile& file) const { return !steps_.empty() && file.Tell() < file.Size(); }

void CDefinitionTableReader::ReadRow(CFile& file, void* record, bool freshStrings) const {
    // Goes over the slots, not the steps, so strings beyond a short column list are cleared too.
    // ReadDefinitionTable reuses one work record, so numbers that a row does not reach carry over
    // from the row before.
    for (const RecordSlot& slot : slots_) {
        if (freshStrings && slot.type == ColumnType::String) {
            static_cast<std::string*>(SlotTarget(*schema_, slot, record))->clear();
        }
    }
    for (const Step& step : steps_) {
        // The entry ended inside the row: the fields after it keep what they held.
        if (file.Tell() >= file.Size()) return;
        switch (step.type) {
            case ColumnType::String: {
                std::string text = file.ReadString();
                if (step.slot) *static_cast<std::string*>(SlotTarget(*schema_, *step.slot, record)) = std::move(text);
                break;
            }
            case ColumnType::Int32: {
                const auto value = static_cast<int32_t>(file.ReadUInt32());
                if (step.slot) *static_cast<int32_t*>(SlotTarget(*schema_, *step.slot, record)) = value;
                break;
            }
            case ColumnType::Byte: {
                uint8_t value = 0;
                // The read comes first in the test, so a padding byte is consumed although it has
                // no slot.
                if (file.Read(&value, 1) == 1 && step.slot) {
                    *static_cast<uint8_t*>(SlotTarget(*schema_, *step.slot, record)) = value;
                }
                break;
            }
        }
    }
}

// A header with no row behind it still gives true and leaves the record as it was.
bool ReadDefinitionRecord(CFile& file, const RecordSchema& schema, void* record) {
    CDefinitionTableReader reader;
    if (!reader.Begin(file, schema)) return false;
    reader.ReadRow(file, record, false);
    return true;
}

// CharacterDef gives 15 columns: a string, two int32, a byte, three padding bytes and eight int32.
// The schema is kept by reference and must outlive the writer.
CDefinitionTableWriter::CDefinitionTableWriter(const RecordSchema& schema) : schema_(schema) {
    ListSlots(schema, slots_);
    // Columns: the slots in image order with a byte column for each padding
    // byte between them.
    std::vector<int32_t> codes;
    uint32_t cursor = 0;
    for (const RecordSlot& slot : slots_) {
        for (; cursor < slot.offset; ++cursor) codes.push_back(static_cast<int32_t>(ColumnType::Byte));
        codes.push_back(static_cast<int32_t>(slot.type));
        cursor = slot.offset + SlotBytes(slot.type);
    }
    imageBytes_ = cursor;
    PutInt(static_cast<int32_t>(codes.size()));
    for (int32_t code : codes) PutInt(code);
}

// Low byte first: 15 is stored as 15, 0, 0, 0.
void CDefinitionTableWriter::PutInt(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int b = 0; b < 4; ++b) bytes_.push_back(static_cast<uint8_t>(u >> (8 * b)));
}

void CDefinitionTableWriter::AddRow(const void* record) {
    // The accessors only hand out addresses; nothing is written through them here.
    void* source = const_cast<void*>(record);
    uint32_t cursor = 0;
    for (const RecordSlot& slot : slots_) {
        for (; cursor < slot.offset; ++cursor) bytes_.push_back(0);
        void* value = SlotTarget(schema_, slot, source);
        switch (slot.type) {
            case ColumnType::String: {
                const auto& text = *static_cast<const std::string*>(value);
                // A NUL inside would end the string early and shift every later column.
                const std::string_view stored(text.c_str());
                bytes_.insert(bytes_.end(), stored.begin(), stored.end());
                bytes_.push_back(0);
                break;
            }
            case ColumnType::Int32:
                PutInt(*static_cast<const int32_t*>(value));
                break;
            case ColumnType::Byte:
                bytes_.push_back(*static_cast<const uint8_t*>(value));
                break;
        }
        // Counts image bytes, not bytes written: a string of any length moves it by its whole
        // slot, which keeps the padding in step with the header's columns.
        cursor = slot.offset + SlotBytes(slot.type);
    }
}
