#pragma once
#include <cstdint>
#include <string>
#include <unordered_set>

#include "scene/action_object.h"

class CScriptObject;

// Every live script object, so that all of them can be killed at once.
inline std::unordered_set<CScriptObject*> ScriptObjectRegistry;

// The action object that scripts create, number (0..999) and drive. The
// number and the band of the attribute word give the draw priority.
class CScriptObject : public CActionObject {
public:
    // The base of the script call object: no picture.
    explicit CScriptObject(int32_t objectNumber);
    CScriptObject(int32_t objectNumber, const Pixel32* pixels, int32_t width, int32_t height, int32_t x, int32_t y,
                  int32_t attributes, int32_t effect, int32_t e1, int32_t e2, int32_t e3);
    CScriptObject(int32_t objectNumber, int32_t x, int32_t y, int32_t width, int32_t height, Pixel32 colour,
                  int32_t attributes, int32_t effect, int32_t e1, int32_t e2, int32_t e3);
    CScriptObject(int32_t objectNumber, const std::string& fontName, const std::string& text, int32_t x, int32_t y,
                  uint32_t colour, int32_t spacing, int32_t attributes, int32_t effect, int32_t e1, int32_t e2,
                  int32_t e3);
    CScriptObject(int32_t objectNumber, const std::string& name, int32_t x, int32_t y, int32_t attributes,
                  int32_t effect, int32_t e1, int32_t e2, int32_t e3);
    CScriptObject(int32_t objectNumber, const std::string& name, int32_t row, int32_t frame, int32_t x, int32_t y,
                  int32_t attributes);
    CScriptObject(int32_t objectNumber, const std::string& name, int32_t row, int32_t x, int32_t y,
                  int32_t attributes);
    // The picture of an entry of the CG table, with a colour effect; an index
    // outside the table, or a missing image, kills the object.
    struct CGEntry {
        int32_t index;
    };
    CScriptObject(int32_t objectNumber, CGEntry entry, int32_t attributes, int32_t effect, int32_t value1,
                  int32_t value2, int32_t value3, int32_t x, int32_t y);
    ~CScriptObject() override;

    // Runs the script's object event: 0 when the focus is gained, 1 lost.
    void SetFocus(bool gained) override;

    // priority := number + the band of the attribute word.
    void UpdatePriority();
    // Kills every registered object whose keep bytes are both clear and
    // empties every object image copy.
    static void KillAll();
    // Draws one image of a CG entry into an action object's picture (the first
    // sets its size); false, with the object killed, when it cannot load.
    static bool SetupDefinitionImage(const std::string& imageName, CActionObject& object, int32_t x, int32_t y,
                                     bool second, int32_t effect, int32_t a, int32_t b, int32_t c);

    // Set by the object group that spawned the object.
    uint8_t groupChild = 0;
    // Set by a script call object, which runs its own script until it ends.
    uint8_t callObject = 0;

private:
    void Register();
};
