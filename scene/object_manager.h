#pragma once
#include <cstdint>
#include <cstddef>
#include <list>

#include "core/base.h"

class CObject;
class CSurface;

// Owns every scene object: objects added are committed before their first
// update, killed ones are deleted between passes, update passes skip the
// layers of a mask, and the frame is composed onto the screen surface.
//
// Stand-in until the object manager and the frame composition replace it:
// objects are updated and drawn in the order they were committed, and the
// frame starts from black.
class CObjectManager : public CBase {
public:
    CObjectManager() = default;
    ~CObjectManager() override;
    CObjectManager(const CObjectManager&) = delete;
    CObjectManager& operator=(const CObjectManager&) = delete;

    // Takes the object; null when it killed itself already (the object is
    // deleted then).
    CObject* Add(CObject* object);
    void CommitNew();
    void DeleteKilled();
    // Updates every live object whose layer has no bit of skipMask.
    void UpdateAll(int32_t skipMask);
    void RenderFrame(CSurface& screen, int32_t scrollX, int32_t scrollY, bool overlays, bool effects);
    void KillAll();

    size_t LiveCount() const { return live_.size(); }

private:
    std::list<CObject*> new_;
    std::list<CObject*> live_;
};

inline CObjectManager* g_pObjectManager = nullptr;
