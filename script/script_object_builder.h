#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "graphics/pixel32.h"
#include "script/script_object_record.h"

class CScriptObject;

// What kind of live object a script-object record makes. The record has no
// kind field; the kind follows from its fields, first match: pixels, text,
// a name (whole file, played row or fixed frame), else colour or picture
// table. A copy that copied nothing makes no object.
enum class ScriptObjectKind {
    None,  // free record, or an empty copy
    Pixels,
    Text,
    WholeFile,
    PlayedRow,
    FixedFrame,
    Colour,
    PictureTable,
};

ScriptObjectKind KindOfRecord(const ScriptObjectRecord& record, const std::vector<Pixel32>& pixels);

// Whether n names a script object (0..999); a number outside says so in the
// log, naming the command, and the command does nothing.
bool CheckScriptObjectNumber(int32_t n, std::string_view command);
// Whether n names a stand or buffer slot (0..99), logged likewise.
bool CheckSlotNumber(int32_t n, int32_t count, std::string_view command);

// Record n of the game state, or null (logged) for a number outside 0..999.
ScriptObjectRecord* CheckedRecord(int32_t n, std::string_view command);

// The live script object of number n; null for none and for a number
// outside 0..999.
CScriptObject* LiveScriptObject(int32_t n);

// Creates the live object that record n describes, hands it to the object
// manager and puts it in its handle; null when the record makes none or the
// object killed itself (a missing picture). The caller makes sure that no
// live object of that number exists.
CScriptObject* BuildScriptObject(int32_t n);
