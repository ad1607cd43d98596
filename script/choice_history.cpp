/*
 * Remembers which positions of a choice were taken. Both public functions find their record by the
 * main script's current block, so a mark is found again only while the same block and the same
 * script's list are current.
 */
#include "script/choice_history.h"

#include <algorithm>

#include "app/main.h"
#include "script/script.h"

namespace {

constexpr int32_t kPositions = 16;

int32_t CurrentLine() {
    const CScript* main = g_pMain ? g_pMain->MainScript : nullptr;
    // Without a main script the key is -1, which is looked up and stored like any other line.
    return main ? main->CurrentBlock() : -1;
}

ChoiceRecord* FindRecord(int32_t line) {
    auto it = std::find_if(CurrentChoiceRecords.begin(), CurrentChoiceRecords.end(),
                           [line](const ChoiceRecord& r) { return r.Line == line; });
    return it == CurrentChoiceRecords.end() ? nullptr : &*it;
}

}  // namespace

int32_t IsChoiceTaken(int32_t position) {
    if (position < 0 || position >= kPositions) return 0;
    const ChoiceRecord* record = FindRecord(CurrentLine());
    return record && record->Taken[position] ? 1 : 0;
}

void RecordChoice(int32_t position) {
    if (position < 0 || position >= kPositions) return;
    const int32_t line = CurrentLine();
    ChoiceRecord* record = FindRecord(line);
    if (!record) {
        CurrentChoiceRecords.push_back(ChoiceRecord{line, {}});
        // The pointer is taken after push_back, which may move the records; do not keep it across
        // another insertion.
        record = &CurrentChoiceRecords.back();
    }
    record->Taken[position] = 1;
}
