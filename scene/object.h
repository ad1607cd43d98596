#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "core/counter.h"
#include "graphics/rect.h"
#include "scene/object_handle.h"
#include "scene/object_layer.h"

class CAnime;
class CObjectManager;
class CSurface;

// Everything the engine shows or runs frame by frame: pictures, sprites,
// text, windows, menus, transitions and the invisible sound and buffer
// objects. Objects are made with new and handed to the object manager, which
// owns them from then on; holders refer to them through CObjectHandles and
// end them with Kill, and only the manager deletes them, between passes.
//
// The virtual operations keep one fixed order; subclasses add theirs after
// the last one. The members that other classes of the scene read or write
// directly are public under the names the whole engine uses for them.
class CObject {
public:
    // Takes the next creation serial of the object manager.
    CObject();
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    // Once per update pass that admits the object's layer.
    virtual void Update() {}
    // Into the target; the offsets already hold scroll, parallax and shake.
    virtual void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
        (void)target, (void)offsetX, (void)offsetY;
    }
    // Windows and menus fade out and kill themselves.
    virtual void Close() {}
    virtual void Show() {}
    virtual void Hide() {}
    // The pointer or the keys moved onto (true) or off (false) the object.
    virtual void SetFocus(bool gained) { (void)gained; }
    // The object's own reaction when the system pokes it.
    virtual void Activate() {}
    // Rebuilds what the object shows after a bound value changed.
    virtual void Refresh() {}
    // The hit rectangle of the shown sprite-set pattern placed at the
    // object's position; without a sprite set, HitRect.
    virtual bool HitTest(int32_t px, int32_t py);
    // Inside the image placed at the object's position; false without one.
    virtual bool HitRect(int32_t px, int32_t py);
    // Plays that animation row of the sprite set: the play time carries over
    // when the new row is as long as the old one, else the row starts over.
    // False, changing nothing, without a sprite set or for a row it lacks.
    virtual bool SetPattern(int32_t row);
    // Marks the object dead once, queues it for deletion, empties every
    // handle naming it and kills its children.
    virtual void Kill();
    // Empties every handle still naming the object; the children live on.
    virtual ~CObject();
    virtual void SetNumber(int32_t n) { number = n; }
    virtual int32_t GetNumber() { return number; }
    virtual void SetPos(int32_t px, int32_t py) {
        SetX(px);
        SetY(py);
    }
    virtual void SetX(int32_t px) { x = px; }
    virtual void SetY(int32_t py) { y = py; }
    virtual void SetExtraValue(int32_t v) { extraValue = v; }
    virtual int32_t GetX() { return x; }
    virtual int32_t GetY() { return y; }
    virtual int32_t GetExtraValue() { return extraValue; }
    virtual int32_t GetHitLeft() { return hitLeft; }
    virtual int32_t GetHitTop() { return hitTop; }
    virtual int32_t GetExtraValue2() { return extraValue2; }
    virtual int32_t GetWidth() { return width; }
    virtual int32_t GetHeight() { return height; }
    virtual int32_t GetLayer() { return layer; }
    virtual void SetCell(int32_t c) { cell = c; }
    virtual int32_t GetCell() { return cell; }
    virtual int32_t GetPattern() { return pattern; }
    virtual void SetPatternTime(int32_t t) { patternTime = t; }
    virtual int32_t GetPatternTime() { return patternTime; }
    virtual void SetDrawFlags(int32_t f) { drawFlags = f; }
    virtual int32_t GetDrawFlags() { return drawFlags; }
    virtual void SetAlpha(int32_t a) { alpha = a; }
    virtual int32_t GetAlpha() { return alpha; }
    virtual void SetUserValue(int32_t v) { userValue = v; }
    virtual int32_t GetUserValue() { return userValue; }
    virtual void SetFadeAlpha(int32_t a) { fadeAlpha = a; }
    virtual int32_t GetFadeAlpha() { return fadeAlpha; }
    // All four 0: the object has no clip. Otherwise screen pixels, right and
    // bottom exclusive.
    virtual void GetClipRect(Rect& out) { out = Rect{}; }
    virtual void MarkUpdated() { updated = 1; }
    virtual void ClearUpdated() { updated = 0; }
    virtual void RequestUpdateAgain() { updateAgain = 1; }
    virtual void ClearUpdateAgain() { updateAgain = 0; }
    virtual void SetPriority(int32_t p) { priority = p; }
    virtual bool IsInputEnabled() { return inputEnabled != 0; }
    virtual void EnableInput() { inputEnabled = 1; }
    virtual void DisableInput() { inputEnabled = 0; }

    // Kills every child whose handle is still set, in list order, then
    // empties the list.
    void KillChildren();
    // Drops the handles of children that are gone, keeping the others' order.
    void CompactChildren();
    void SetImage(std::shared_ptr<CSurface> surface) { image = std::move(surface); }

    bool IsDead() const { return dead != 0; }
    // Creation order among objects not committed yet; -1 once committed.
    int32_t GetSerial() const { return serial; }
    // The number of handles naming the object.
    size_t CountReferrers() const;

    std::shared_ptr<CSurface> image;
    std::shared_ptr<CAnime> anime;
    // The object this one is attached to.
    CObjectHandle link;
    // Killed with this object.
    std::vector<CObjectHandle> children;
    // The fades of subclasses; starts finished at 0.
    CCounter uiCounter;
    int32_t state = 0;
    // Exactly one ObjectLayer value.
    int32_t layer = ObjectLayer::System;
    // Lower draws first.
    int32_t priority = 105029;
    int32_t number = 0;
    int32_t x = 0, y = 0;
    int32_t extraValue = 0;
    int32_t hitLeft = 0, hitTop = 0;
    int32_t extraValue2 = 0;
    int32_t width = 0, height = 0;
    // The sprite-set pattern shown, the animation row played and the ticks
    // played into it.
    int32_t cell = 0;
    int32_t pattern = 0;
    int32_t patternTime = 0;
    int32_t drawFlags = 0;
    int32_t alpha = 0;
    int32_t fadeAlpha = 0;
    int32_t userValue = 0;
    // The drawing position is (shake & offsetMask) + layer offset -
    // scroll * parallaxNum / parallaxDen - parallaxSub, per axis.
    int32_t parallaxSubX = 0, parallaxSubY = 0;
    int32_t parallaxNumX = 100, parallaxNumY = 100;
    int32_t parallaxDenX = 100, parallaxDenY = 100;
    int32_t offsetMask = -1;
    uint8_t updated = 0;
    uint8_t updateAgain = 0;
    uint8_t inputEnabled = 1;

private:
    friend class CObjectHandle;
    friend class CObjectManager;
    using Position = std::list<CObject*>::iterator;

    void ClearReferrers();

    // The handles naming the object, oldest first.
    CObjectHandle* referrersHead_ = nullptr;
    CObjectHandle* referrersTail_ = nullptr;
    // Entries in the manager's lists, so that it unlinks without searching.
    Position allPosition_{}, drawPosition_{}, newPosition_{};
    bool onNew_ = false;
    bool onAll_ = false;
    // The manager that took the object; its kill is queued there.
    CObjectManager* owner_ = nullptr;
    int32_t serial = 0;
    uint8_t dead = 0;
    // Runs asked for by RequestUpdateAgain in the current pass.
    int32_t updateRepeats_ = 0;
};
