#include "scene/object_manager.h"

#include <algorithm>

#include "core/game_definition.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "graphics/surface_manager.h"
#include "scene/object.h"

int32_t CObjectManager::Parallax(int32_t scroll, int32_t num, int32_t den) {
    // In 32 bits as the scripts' positions are; a denominator of 0 leaves
    // the scroll out rather than dividing by it.
    const auto product = static_cast<int32_t>(static_cast<uint32_t>(scroll) * static_cast<uint32_t>(num));
    if (den == 0 || (den == -1 && product == INT32_MIN)) return 0;
    return product / den;
}

namespace {

// One axis of a layer pass's drawing position.
int32_t DrawOffset(int32_t shake, int32_t mask, int32_t layerOffset, int32_t scroll, int32_t num, int32_t den,
                   int32_t sub) {
    const int32_t parallax = CObjectManager::Parallax(scroll, num, den);
    const auto sum = static_cast<uint32_t>(shake & mask) + static_cast<uint32_t>(layerOffset) -
                     static_cast<uint32_t>(parallax) - static_cast<uint32_t>(sub);
    return static_cast<int32_t>(sum);
}

}  // namespace

CObjectManager::CObjectManager() { CreateWorkSurfaces(); }

CObjectManager::~CObjectManager() {
    KillAll();
    // Objects that never got committed and are nobody's children are not
    // killed by KillAll; the manager owns them all the same.
    for (CObject* o : newList) o->Kill();
    DeleteKilled();
}

bool CObjectManager::CreateWorkSurfaces() {
    serialCounter = 0;
    centreOffsetX = (g_gameDef.CanvasWidth - g_gameDef.ScreenWidth) / 2;
    centreOffsetY = (g_gameDef.CanvasHeight - g_gameDef.ScreenHeight) / 2;
    workSurfaceA = CreateSharedSurface(g_gameDef.CanvasWidth, g_gameDef.CanvasHeight, SurfaceKind::RenderTexture);
    workSurfaceB =
        CreateSharedSurface(g_gameDef.ScreenWidth + 64, g_gameDef.ScreenHeight + 48, SurfaceKind::RenderTexture);
    return true;
}

CObject* CObjectManager::Add(CObject* object) {
    if (!object) return nullptr;
    if (object->onNew_ || object->onAll_) return object->IsDead() ? nullptr : object;
    object->newPosition_ = newList.insert(newList.end(), object);
    object->onNew_ = true;
    object->owner_ = this;
    return object->IsDead() ? nullptr : object;
}

CObject* CObjectManager::AddChild(CObject* parent, CObject* child) {
    CObject* added = Add(child);
    if (parent && child) parent->children.emplace_back(child);
    return added;
}

void CObjectManager::CommitNew() {
    // The list sort is stable and keeps every node, so the positions stay.
    newList.sort(CompareSerial);
    for (CObject* o : newList) {
        o->allPosition_ = allList.insert(allList.end(), o);
        o->drawPosition_ = drawList.insert(drawList.end(), o);
        o->onNew_ = false;
        o->onAll_ = true;
        o->serial = -1;
    }
    newList.clear();
    serialCounter = 0;
}

void CObjectManager::QueueKilled(CObject* object) { deadList.push_back(object); }

void CObjectManager::DeleteKilled() {
    if (walking_) return;
    // Destructors may kill further objects, and may delete them at once (a
    // call object's last bank stopping the music): each round takes the list
    // as it stands, so a call from a destructor finds only what was killed
    // since and never unlinks an object twice.
    while (!deadList.empty()) {
        std::vector<CObject*> dead;
        dead.swap(deadList);
        for (CObject* o : dead) {
            if (o->onAll_) {
                allList.erase(o->allPosition_);
                drawList.erase(o->drawPosition_);
            } else if (o->onNew_) {
                newList.erase(o->newPosition_);
            }
            delete o;
        }
    }
}

void CObjectManager::UpdateAll(int32_t skipMask) {
    for (CObject* o : allList) {
        o->ClearUpdated();
        o->updateRepeats_ = 0;
    }
    walking_ = true;
    for (auto it = allList.begin(); it != allList.end();) {
        CObject* o = *it;
        if (o->IsDead() || (skipMask & o->layer) != 0) {
            ++it;
            continue;
        }
        o->Update();
        o->CompactChildren();
        if (o->updateAgain && o->updateRepeats_ < kMaxUpdateRepeats) {
            ++o->updateRepeats_;
            o->ClearUpdateAgain();
            // The object moves to the end of ALL, where the walk reaches it
            // again; it stays there for later passes.
            auto next = std::next(it);
            if (next == allList.end()) {
                next = it;
            } else {
                allList.splice(allList.end(), allList, it);
            }
            it = next;
            continue;
        }
        o->ClearUpdateAgain();
        o->MarkUpdated();
        ++it;
    }
    walking_ = false;
}

void CObjectManager::DrawLayers(int32_t mask, CSurface& target, int32_t scrollX, int32_t scrollY, int32_t shakeX,
                                int32_t shakeY) {
    const Rect saved = target.GetClipRect();
    for (CObject* o : drawList) {
        if ((o->layer & mask) == 0) continue;
        const int32_t x = DrawOffset(shakeX, o->offsetMask, layerOffsetX, scrollX, o->parallaxNumX, o->parallaxDenX,
                                     o->parallaxSubX);
        const int32_t y = DrawOffset(shakeY, o->offsetMask, layerOffsetY, scrollY, o->parallaxNumY, o->parallaxDenY,
                                     o->parallaxSubY);
        Rect clip;
        o->GetClipRect(clip);
        if (clip.left != 0 || clip.top != 0 || clip.right != 0 || clip.bottom != 0) {
            const auto shift = [](int32_t v, int32_t by) {
                return static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(by));
            };
            target.SetClip(shift(clip.left, layerOffsetX), shift(clip.top, layerOffsetY),
                           shift(clip.right, layerOffsetX), shift(clip.bottom, layerOffsetY));
            o->Draw(target, x, y);
            target.SetClipRect(&saved);
        } else {
            o->Draw(target, x, y);
        }
    }
}

void CObjectManager::SortDrawList() { drawList.sort(ComparePriority); }

void CObjectManager::KillAll() {
    // A kill may kill others and queue them, never unlink them: the walk over
    // ALL stays valid.
    for (CObject* o : allList) o->Kill();
    DeleteKilled();
}

bool CObjectManager::ComparePriority(const CObject* a, const CObject* b) { return a->priority < b->priority; }

bool CObjectManager::CompareSerial(const CObject* a, const CObject* b) { return a->serial < b->serial; }
