/*
 * Turns a script-object record of the game state into a live object. BuildScriptObject takes the
 * record and its pixel copy, KindOfRecord decides from the fields which kind it is, and Construct
 * calls the constructor for that kind. The object then goes to the object manager and last into
 * its handle, where LiveScriptObject finds it. One number indexes the records, the pixel copies
 * and the handles alike, so it is range-checked before use, with a log line in the Check functions
 * and silently elsewhere.
 */
#include "script/script_object_builder.h"

#include <cstdio>
#include <string>

#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "scene/script_object.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "script/object_image_copies.h"

// The order of the tests is the rule, since a record can satisfy several: one with both Text and
// Name is Text, and its Name then goes to the text constructor as the first string. With a Name
// alone, Pattern -1 gives WholeFile, Pattern 2 with Frame -1 PlayedRow, and Pattern 2 with Frame 0
// FixedFrame.
ScriptObjectKind KindOfRecord(const ScriptObjectRecord& r, const std::vector<Pixel32>& pixels) {
    if (r.Attribute == kFreeRecord) return ScriptObjectKind::None;
    if (!pixels.empty()) return ScriptObjectKind::Pixels;
    if (r.HasPixels) return ScriptObjectKind::None;
    if (r.Text[0] != '\0') return ScriptObjectKind::Text;
    if (r.Name[0] != '\0') {
        if (r.Pattern < 0) return ScriptObjectKind::WholeFile;
        return r.Frame < 0 ? ScriptObjectKind::PlayedRow : ScriptObjectKind::FixedFrame;
    }
    return r.Pattern < 0 ? ScriptObjectKind::Colour : ScriptObjectKind::PictureTable;
}

bool CheckScriptObjectNumber(int32_t n, std::string_view command) {
    return CheckSlotNumber(n, kScriptObjectCount, command);
}

bool CheckSlotNumber(int32_t n, int32_t count, std::string_view command) {
    if (n >= 0 && n < count) return true;
    // A string_view need not end in a zero, so its length is passed with it; a count of 1000
    // prints as 0 to 999.
    std::fprintf(stderr, "[script] %.*s: number %d is outside 0 to %d; the command does nothing\n",
                 static_cast<int>(command.size()), command.data(), n, count - 1);
    return false;
}

ScriptObjectRecord* CheckedRecord(int32_t n, std::string_view command) {
    if (!CheckScriptObjectNumber(n, command)) return nullptr;
    return &g_gameState.ScriptObjects[n];
}

CScriptObject* LiveScriptObject(int32_t n) {
    if (n < 0 || n >= kScriptObjectCount) return nullptr;
    CObject* object = ScriptObjectHandles[n].Get();
    if (!object || object->IsDead()) return nullptr;
    // The cast is unchecked: it relies on these handles holding nothing but script objects, which
    // is what BuildScriptObject puts there.
    return static_cast<CScriptObject*>(object);
}

namespace {

CScriptObject* Construct(int32_t n, const ScriptObjectRecord& r, const std::vector<Pixel32>& pixels) {
    const int32_t* e = r.EffectValues;
    switch (KindOfRecord(r, pixels)) {
        case ScriptObjectKind::None: return nullptr;
        case ScriptObjectKind::Pixels: {
            // A record whose size does not match its pixels (a damaged save)
            // gets no picture rather than a read past the copy.
            const bool fits = r.Width > 0 && r.Height > 0 &&
                              int64_t{r.Width} * r.Height == static_cast<int64_t>(pixels.size());
            if (!fits) return nullptr;
            return new CScriptObject(n, pixels.data(), r.Width, r.Height, r.X, r.Y, r.Attribute, r.ColourEffect, e[0],
                                     e[1], e[2]);
        }
        case ScriptObjectKind::Text:
            return new CScriptObject(n, std::string(FieldText(r.Name)), std::string(FieldText(r.Text)), r.X, r.Y,
                                     static_cast<uint32_t>(r.Colour), r.Spacing, r.Attribute, r.ColourEffect, e[0],
                                     e[1], e[2]);
        case ScriptObjectKind::WholeFile:
            return new CScriptObject(n, std::string(FieldText(r.Name)), r.X, r.Y, r.Attribute, r.ColourEffect, e[0],
                                     e[1], e[2]);
        case ScriptObjectKind::PlayedRow:
            return new CScriptObject(n, std::string(FieldText(r.Name)), r.Pattern, r.X, r.Y, r.Attribute);
        case ScriptObjectKind::FixedFrame:
            return new CScriptObject(n, std::string(FieldText(r.Name)), r.Pattern, r.Frame, r.X, r.Y, r.Attribute);
        case ScriptObjectKind::Colour:
            // The top byte of the colour is forced to 0xFF, so 0x00336699 is passed as 0xFF336699.
            return new CScriptObject(n, r.X, r.Y, r.Width, r.Height,
                                     static_cast<Pixel32>(0xFF000000u | static_cast<uint32_t>(r.Colour)), r.Attribute,
                                     r.ColourEffect, e[0], e[1], e[2]);
        case ScriptObjectKind::PictureTable:
            return new CScriptObject(n, CScriptObject::CGEntry{r.Pattern}, r.Attribute, r.ColourEffect, e[0], e[1],
                                     e[2], r.X, r.Y);
    }
    return nullptr;
}

}  // namespace

CScriptObject* BuildScriptObject(int32_t n) {
    // The manager is tested before anything is constructed, since a new object could not be handed
    // over without it.
    if (n < 0 || n >= kScriptObjectCount || !g_pObjectManager) return nullptr;
    const ScriptObjectRecord& r = g_gameState.ScriptObjects[n];
    CScriptObject* object = Construct(n, r, ObjectImageCopies[static_cast<size_t>(n)]);
    if (!object) return nullptr;
    // After a failed Add the object is not touched again, and the handle keeps its old value.
    if (!g_pObjectManager->Add(object)) return nullptr;
    // The properties a creation command leaves at their defaults, so that an
    // object built for a question answers as the object of a normal run.
    object->drawOffsetX = r.OffsetX;
    object->drawOffsetY = r.OffsetY;
    object->mirrorFlags = r.MirrorBits;
    ScriptObjectHandles[n] = object;
    return object;
}
