#include "scene/object.h"

#include <algorithm>

#include "graphics/surface.h"
#include "scene/anime.h"
#include "scene/object_manager.h"

void CObjectHandle::Assign(CObject* object) {
    Unlink();
    if (!object) return;
    object_ = object;
    prev_ = object->referrersTail_;
    if (prev_) {
        prev_->next_ = this;
    } else {
        object->referrersHead_ = this;
    }
    object->referrersTail_ = this;
}

void CObjectHandle::Unlink() {
    if (!object_) return;
    (prev_ ? prev_->next_ : object_->referrersHead_) = next_;
    (next_ ? next_->prev_ : object_->referrersTail_) = prev_;
    object_ = nullptr;
    prev_ = next_ = nullptr;
}

CObject::CObject() {
    // Objects made without a manager (tests of a single object) all share
    // serial 0; they are never committed.
    if (g_pObjectManager) serial = g_pObjectManager->TakeSerial();
}

CObject::~CObject() {
    // An object deleted without having been killed empties its handles too.
    ClearReferrers();
    // The children outlive their handles here.
    children.clear();
    link.Reset();
    anime.reset();
    image.reset();
}

void CObject::ClearReferrers() {
    for (CObjectHandle* h = referrersHead_; h;) {
        CObjectHandle* next = h->next_;
        h->object_ = nullptr;
        h->prev_ = h->next_ = nullptr;
        h = next;
    }
    referrersHead_ = referrersTail_ = nullptr;
}

size_t CObject::CountReferrers() const {
    size_t n = 0;
    for (const CObjectHandle* h = referrersHead_; h; h = h->next_) ++n;
    return n;
}

void CObject::Kill() {
    if (dead) return;
    dead = 1;
    // Before it is added, the object belongs to the manager that made its
    // serial, which its creator hands it to.
    if (CObjectManager* manager = owner_ ? owner_ : g_pObjectManager) manager->QueueKilled(this);
    ClearReferrers();
    KillChildren();
}

void CObject::KillChildren() {
    // A child's Kill may reach back into this list (a child that kills its
    // parent), so the list is taken out first.
    std::vector<CObjectHandle> list;
    list.swap(children);
    for (CObjectHandle& child : list) {
        if (CObject* o = child.Get()) o->Kill();
    }
}

void CObject::CompactChildren() {
    std::erase_if(children, [](const CObjectHandle& h) { return !h; });
}

bool CObject::HitRect(int32_t px, int32_t py) {
    if (!image) return false;
    const int64_t w = image->GetWidth(), h = image->GetHeight();
    return px >= x && py >= y && px < x + w && py < y + h;
}

bool CObject::HitTest(int32_t px, int32_t py) {
    if (anime) return anime->PatternContains(cell, px, py, x, y);
    return HitRect(px, py);
}

bool CObject::SetPattern(int32_t row) {
    if (!anime || row < 0 || row >= anime->GetAnimationCount()) return false;
    // A row that is not one of the set (action objects start at -1) counts as
    // one of another length: the new row starts from its beginning.
    const bool oldRowExists = pattern >= 0 && pattern < anime->GetAnimationCount();
    const bool sameLength = oldRowExists && anime->GetAnimationLength(row) == anime->GetAnimationLength(pattern);
    pattern = row;
    if (sameLength) {
        cell = anime->AdvanceAnimation(0, patternTime, row, true);
    } else {
        patternTime = 0;
        cell = anime->GetFramePattern(0, row);
    }
    return true;
}
