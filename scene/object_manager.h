#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "core/base.h"

class CObject;
struct ShakeDisplacement;
class CSurface;

// Owns every scene object. Creation and deletion are both deferred: an object
// added during a pass waits on the NEW list until CommitNew, a killed one on
// the DEAD list until DeleteKilled, so no list changes under a running walk
// except by the update-again rule. Every removal uses the positions stored in
// the object and costs constant time.
//
// The lists: ALL, every committed object in update order; DRAW, the same
// objects in drawing order (sorted by priority at every render); NEW, objects
// added but not committed, in order of adding; DEAD, killed objects in order
// of killing.
class CObjectManager : public CBase {
public:
    CObjectManager();
    ~CObjectManager() override;
    CObjectManager(const CObjectManager&) = delete;
    CObjectManager& operator=(const CObjectManager&) = delete;

    // The canvas of the frame composition and the centring offsets; the
    // creation serial starts again at 0. A surface the cache refuses stays
    // empty.
    bool CreateWorkSurfaces();

    // Takes the object onto NEW. Null when the object is dead already (its
    // constructor failed); it is still taken and deleted by the next
    // DeleteKilled, so the caller's handle simply stays empty.
    CObject* Add(CObject* object);
    // Add, and a handle to the child on the parent's child list.
    CObject* AddChild(CObject* parent, CObject* child);
    // NEW onto the end of ALL and DRAW in creation order (not the order of
    // adding: a parent that adds its children in its constructor is
    // committed before them).
    void CommitNew();
    // Unlinks and deletes every killed object, including those that the
    // destructors kill on the way. While an update walk runs, the deletion
    // waits for the walk's end.
    void DeleteKilled();
    // One update pass over ALL, skipping dead objects and those whose layer
    // has a bit of skipMask. An object that asks for one more run moves to
    // the end of ALL and runs again in the same pass, at most
    // kMaxUpdateRepeats times, so that one asking on every run cannot hold the
    // frame.
    void UpdateAll(int32_t skipMask);
    // One layer pass: every object of DRAW in order whose layer has a bit of
    // the mask, at its drawing position, inside its clip rectangle when it has
    // one.
    void DrawLayers(int32_t mask, CSurface& target, int32_t scrollX, int32_t scrollY, int32_t shakeX,
                    int32_t shakeY);
    // Sorts DRAW by priority, stably, so that equal priorities keep the order
    // they reached.
    void SortDrawList();
    // Composes the frame onto the target (frame_composition.cpp): the scene
    // layers, then the main game object's screen-wide effects as a chain of
    // stages through the work surfaces, then the overlay, message and system
    // layers straight onto the target. Without an active effect the scene
    // goes straight into the target. drawOverlays draws the three top
    // layers; withEffects applies the effects and takes the no-capture layer.
    void RenderFrame(CSurface& target, int32_t scrollX, int32_t scrollY, bool drawOverlays, bool withEffects);
    // The overlay, message and system layers straight onto the target, each
    // object at its own offset, as the frame's flags choose.
    void DrawOverlays(CSurface& target, int32_t scrollX, int32_t scrollY, bool drawOverlays, bool withEffects,
                      const ShakeDisplacement& shake);
    // scroll x num / den in 32 bits; 0 for a denominator of 0.
    static int32_t Parallax(int32_t scroll, int32_t num, int32_t den);
    // Kills every committed object in ALL's order (children still on NEW die
    // with their parents) and deletes them.
    void KillAll();

    static bool ComparePriority(const CObject* a, const CObject* b);
    static bool CompareSerial(const CObject* a, const CObject* b);

    // The serial of the next object constructed.
    int32_t TakeSerial() { return serialCounter++; }
    // Called by CObject::Kill.
    void QueueKilled(CObject* object);

    size_t LiveCount() const { return allList.size(); }
    size_t NewCount() const { return newList.size(); }
    size_t DeadCount() const { return deadList.size(); }
    const std::list<CObject*>& AllList() const { return allList; }
    const std::list<CObject*>& DrawList() const { return drawList; }

    static constexpr int32_t kMaxUpdateRepeats = 16;

    // Added to every drawing position of a layer pass; the frame composition
    // sets them per frame.
    int32_t layerOffsetX = 0, layerOffsetY = 0;
    int32_t centreOffsetX = 0, centreOffsetY = 0;
    std::shared_ptr<CSurface> workSurfaceA;
    std::shared_ptr<CSurface> workSurfaceB;
    std::shared_ptr<CSurface> trailSurface;

private:
    std::list<CObject*> allList;
    std::list<CObject*> drawList;
    std::list<CObject*> newList;
    std::vector<CObject*> deadList;
    int32_t serialCounter = 0;
    bool walking_ = false;
};

inline CObjectManager* g_pObjectManager = nullptr;
