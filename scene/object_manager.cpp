#include "scene/object_manager.h"

#include "graphics/surface.h"
#include "scene/object.h"

CObjectManager::~CObjectManager() {
    KillAll();
    CommitNew();
    DeleteKilled();
}

CObject* CObjectManager::Add(CObject* object) {
    if (!object) return nullptr;
    if (object->IsKilled()) {
        delete object;
        return nullptr;
    }
    new_.push_back(object);
    return object;
}

void CObjectManager::CommitNew() { live_.splice(live_.end(), new_); }

void CObjectManager::DeleteKilled() {
    for (auto it = live_.begin(); it != live_.end();) {
        if ((*it)->IsKilled()) {
            delete *it;
            it = live_.erase(it);
        } else {
            ++it;
        }
    }
}

void CObjectManager::UpdateAll(int32_t skipMask) {
    for (CObject* o : live_) {
        if (!o->IsKilled() && (o->GetLayer() & skipMask) == 0) o->Update();
    }
}

void CObjectManager::RenderFrame(CSurface& screen, int32_t, int32_t, bool, bool) {
    screen.Clear(Pixel32{0xFF000000u});
    for (CObject* o : live_) {
        if (!o->IsKilled()) o->Draw(screen);
    }
}

void CObjectManager::KillAll() {
    for (CObject* o : new_) o->Kill();
    for (CObject* o : live_) o->Kill();
}
