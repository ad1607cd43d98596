/*
 * Creates the objects that scripts drive and keeps a registry of raw pointers to them. The
 * constructors let CActionObject build the content, store the number and then call Register, which
 * sets the draw priority and enters the object; the destructor takes it out again. KillAll works
 * from that registry, while SetupDefinitionImage composes a CG picture from one or two images on a
 * single surface. A CG picture that fails to load leaves a dead object that is registered all the
 * same until it is deleted.
 */
#include "scene/script_object.h"

#include <vector>

#include "core/definition_tables.h"
#include "graphics/split_surface.h"
#include "graphics/split_surface_manager.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "graphics/surface_manager.h"
#include "scene/colour_effect.h"
#include "scene/object_attr.h"
#include "script/object_image_copies.h"
#include "script/script_callback.h"

// The number has to be stored before Register runs, because the priority is computed from it.
CScriptObject::CScriptObject(int32_t objectNumber) : CActionObject(0, 0) {
    number = objectNumber;
    Register();
}

CScriptObject::CScriptObject(int32_t objectNumber, const Pixel32* pixels, int32_t w, int32_t h, int32_t px,
                             int32_t py, int32_t attr, int32_t effect, int32_t e1, int32_t e2, int32_t e3)
    : CActionObject(pixels, w, h, px, py, attr, effect, e1, e2, e3) {
    number = objectNumber;
    Register();
}

CScriptObject::CScriptObject(int32_t objectNumber, int32_t px, int32_t py, int32_t w, int32_t h, Pixel32 colour,
                             int32_t attr, int32_t effect, int32_t e1, int32_t e2, int32_t e3)
    : CActionObject(px, py, w, h, colour, attr, effect, e1, e2, e3) {
    number = objectNumber;
    Register();
}

CScriptObject::CScriptObject(int32_t objectNumber, const std::string& fontName, const std::string& text, int32_t px,
                             int32_t py, uint32_t colour, int32_t spacing, int32_t attr, int32_t effect, int32_t e1,
                             int32_t e2, int32_t e3)
    : CActionObject(fontName, text, px, py, colour, spacing, attr, effect, e1, e2, e3) {
    number = objectNumber;
    Register();
}

CScriptObject::CScriptObject(int32_t objectNumber, const std::string& name, int32_t px, int32_t py, int32_t attr,
                             int32_t effect, int32_t e1, int32_t e2, int32_t e3)
    : CActionObject(name, px, py, attr, effect, e1, e2, e3) {
    number = objectNumber;
    Register();
}

CScriptObject::CScriptObject(int32_t objectNumber, const std::string& name, int32_t row, int32_t frame, int32_t px,
                             int32_t py, int32_t attr)
    : CActionObject(name, row, frame, px, py, attr) {
    number = objectNumber;
    Register();
}

// The overloads that take one name differ only in how many integers follow it: four here, five
// with a frame, seven for a picture with an effect. Adding or dropping an argument silently
// selects another one.
CScriptObject::CScriptObject(int32_t objectNumber, const std::string& name, int32_t row, int32_t px, int32_t py,
                             int32_t attr)
    : CActionObject(name, row, px, py, attr) {
    number = objectNumber;
    Register();
}

CScriptObject::CScriptObject(int32_t objectNumber, CGEntry entry, int32_t attr, int32_t effect, int32_t value1,
                             int32_t value2, int32_t value3, int32_t px, int32_t py)
    : CActionObject(0, attr | ObjectAttr::PlainDraw) {
    number = objectNumber;
    // Positions are handed over multiplied by 256: px 10 becomes 2560 and -1 becomes -256.
    // Shifting as unsigned lets large values wrap.
    moveX.Init(1, moveX.GetValue(), static_cast<int32_t>(static_cast<uint32_t>(px) << 8));
    moveX.Finish();
    moveY.Init(1, moveY.GetValue(), static_cast<int32_t>(static_cast<uint32_t>(py) << 8));
    moveY.Finish();
    if (entry.index < 0 || static_cast<size_t>(entry.index) >= CGTable.size()) {
        Kill();
    } else {
        // A copy: loading an image must not see the table change under it.
        const CGDef def = CGTable[static_cast<size_t>(entry.index)];
        if (SetupDefinitionImage(def.imageName, *this, 0, 0, false, effect, value1, value2, value3) &&
            !def.secondImageName.empty()) {
            SetupDefinitionImage(def.secondImageName, *this, def.secondX, def.secondY, true, effect, value1, value2,
                                 value3);
        }
        // There is no image when the picture went to a split surface; the size that
        // SetupDefinitionImage stored then stands.
        if (image) {
            width = image->GetWidth();
            height = image->GetHeight();
        }
        SetCentres();
    }
    Register();
}

CScriptObject::~CScriptObject() { ScriptObjectRegistry.erase(this); }

void CScriptObject::Register() {
    groupChild = 0;
    UpdatePriority();
    ScriptObjectRegistry.insert(this);
}

// The priority is a stored sum, so a change of number or attributes needs another call. Number 12
// in a band of 5000 would give 5012.
void CScriptObject::UpdatePriority() {
    priority = static_cast<int32_t>(static_cast<uint32_t>(number) + static_cast<uint32_t>(PriorityBand::Of(attributes)));
}

void CScriptObject::SetFocus(bool gained) { RunScriptCallback(gained ? 0 : 1, number); }

void CScriptObject::KillAll() {
    // Killing can end other objects' lives (children), which leave the
    // registry only when deleted; a snapshot keeps the walk sound anyway.
    const std::vector<CScriptObject*> objects(ScriptObjectRegistry.begin(), ScriptObjectRegistry.end());
    // An object in the snapshot may already have died through an earlier Kill in this loop, hence
    // the test at each step.
    for (CScriptObject* object : objects) {
        if (object->groupChild == 0 && object->callObject == 0 && !object->IsDead()) object->Kill();
    }
    for (auto& copy : ObjectImageCopies) {
        // Clearing alone would keep the capacity, so the vector is also asked to give its memory
        // back.
        copy.clear();
        copy.shrink_to_fit();
    }
}

bool CScriptObject::SetupDefinitionImage(const std::string& imageName, CActionObject& object, int32_t px,
                                         int32_t py, bool second, int32_t effect, int32_t a, int32_t b, int32_t c) {
    const SharedSurface loaded = LoadSharedSurface(imageName);
    if (!loaded) {
        object.Kill();
        return false;
    }
    const int32_t iw = loaded->GetWidth(), ih = loaded->GetHeight();
    // Only the first image creates the surface and fixes the object's size; a second one finds the
    // surface there and is drawn into it at its own offset. If no texture can be made, a split
    // surface takes its place.
    if (!object.image && !object.splitImage) {
        object.image = CreateSharedSurface(iw, ih, SurfaceKind::Texture);
        if (!object.image) {
            object.image.reset();
            object.splitImage = CreateSharedSplitSurface(iw, ih);
        }
        object.width = iw;
        object.height = ih;
    }
    ColourEffectBlit blit = ColourEffectOf(effect, a, b, c);
    // The offset is mirrored along with the pixels, so a picture of two images flips as a whole.
    // In an object 800 wide, an image 200 wide at 100 moves to 800 - 100 - 200 = 500. The vertical
    // case works the same way with heights.
    if (effect & 0x10000) {
        px = object.width - px - iw;
        blit.mode |= DrawMode::MirrorX;
    }
    if (effect & 0x20000) {
        py = object.height - py - ih;
        blit.mode |= DrawMode::MirrorY;
    }
    if (object.image) {
        if (second) loaded->AlphaBltWhole(*object.image, px, py, blit.mode, blit.param);
        else loaded->BltWhole(*object.image, px, py, blit.mode, blit.param);
    } else if (object.splitImage) {
        if (second) loaded->AlphaBltWholeToSplit(*object.splitImage, px, py, blit.mode, blit.param);
        else loaded->BltWholeToSplit(*object.splitImage, px, py, blit.mode, blit.param);
    }
    return true;
}
