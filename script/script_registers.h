#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// The stored image of a script's registers and variables: the main script's
// position in the game state, and the tail of every call frame and call-object
// record. Only as many variables as the script declares are copied in and
// out; the remaining slots keep whatever they held.
struct ScriptRegisters {
    int32_t A;
    int32_t B;
    int32_t variables[64];
};

static_assert(sizeof(ScriptRegisters) == 264);
static_assert(std::has_unique_object_representations_v<ScriptRegisters>);
static_assert(offsetof(ScriptRegisters, A) == 0);
static_assert(offsetof(ScriptRegisters, B) == 4);
static_assert(offsetof(ScriptRegisters, variables) == 8);

template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, ScriptRegisters>
void VisitFields(Record& r, Visitor& v) {
    v.Int(r.A);
    v.Int(r.B);
    v.Ints(r.variables);
}
