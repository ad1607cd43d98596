#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "script/script_registers.h"

// One return address of the main script's call stack. Script is empty for a
// call within the same file. Registers are written only by a call into
// another file; a frame above the top of the stack is all zeroes.
struct CallFrame {
    char Script[64];
    int32_t Bank;
    int32_t Block;  // the caller's current block at the call
    ScriptRegisters Registers;
};

static_assert(sizeof(CallFrame) == 336);
static_assert(std::has_unique_object_representations_v<CallFrame>);
static_assert(offsetof(CallFrame, Script) == 0);
static_assert(offsetof(CallFrame, Bank) == 64);
static_assert(offsetof(CallFrame, Block) == 68);
static_assert(offsetof(CallFrame, Registers) == 72);

// Call object n: an invisible object that runs one bank of its own script on
// every update. Its registers are kept here after each run. UpdateBank -1
// marks a free number.
struct CallObjectRecord {
    char Script[64];
    int32_t UpdateBank;  // -1 = free
    int32_t EndBank;     // negative: none
    ScriptRegisters Registers;
};

static_assert(sizeof(CallObjectRecord) == 336);
static_assert(std::has_unique_object_representations_v<CallObjectRecord>);
static_assert(offsetof(CallObjectRecord, Script) == 0);
static_assert(offsetof(CallObjectRecord, UpdateBank) == 64);
static_assert(offsetof(CallObjectRecord, EndBank) == 68);
static_assert(offsetof(CallObjectRecord, Registers) == 72);

template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, CallFrame>
void VisitFields(Record& r, Visitor& v) {
    v.Text(r.Script);
    v.Int(r.Bank);
    v.Int(r.Block);
    VisitFields(r.Registers, v);
}

template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, CallObjectRecord>
void VisitFields(Record& r, Visitor& v) {
    v.Text(r.Script);
    v.Int(r.UpdateBank);
    v.Int(r.EndBank);
    VisitFields(r.Registers, v);
}
