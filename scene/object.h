#pragma once
#include <cstdint>
#include <vector>

#include "scene/object_layer.h"

class CObjectHandle;
class CSurface;

// Everything the engine shows or runs frame by frame. Holders refer to an
// object through CObjectHandles, which the object clears when it is killed;
// only the object manager deletes it.
//
// Stand-in until the scene object base replaces it: the members that the
// main game object and its frame use, and the handle registry.
class CObject {
public:
    CObject() = default;
    virtual ~CObject() { ClearReferrers(); }
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    // One logic pass; drawing onto the screen surface.
    virtual void Update() {}
    virtual void Draw(CSurface& screen) { (void)screen; }
    virtual void Show() {}
    virtual void Hide() {}
    // Closing ends the object; subclasses fade out first.
    virtual void Close() { Kill(); }

    // Clears every handle to the object; the manager deletes it between
    // passes.
    void Kill() {
        killed_ = true;
        ClearReferrers();
    }
    bool IsKilled() const { return killed_; }

    virtual void SetNumber(int32_t number) { number_ = number; }
    int32_t GetNumber() const { return number_; }
    int32_t GetLayer() const { return layer_; }
    void SetLayer(int32_t layer) { layer_ = layer; }

private:
    friend class CObjectHandle;
    void ClearReferrers();

    std::vector<CObjectHandle*> referrers_;
    bool killed_ = false;
    int32_t layer_ = ObjectLayer::System;
    int32_t number_ = 0;
};

// A weak reference to a scene object: null once the object is killed or
// deleted.
class CObjectHandle {
public:
    CObjectHandle() = default;
    explicit CObjectHandle(CObject* object) { Set(object); }
    ~CObjectHandle() { Set(nullptr); }
    CObjectHandle(const CObjectHandle& other) { Set(other.object_); }
    CObjectHandle& operator=(const CObjectHandle& other) {
        if (this != &other) Set(other.object_);
        return *this;
    }

    void Set(CObject* object) {
        if (object == object_) return;
        if (object_) std::erase(object_->referrers_, this);
        object_ = object && !object->IsKilled() ? object : nullptr;
        if (object_) object_->referrers_.push_back(this);
    }
    void Clear() { Set(nullptr); }
    CObject* Get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    friend class CObject;
    CObject* object_ = nullptr;
};

inline void CObject::ClearReferrers() {
    for (CObjectHandle* h : referrers_) h->object_ = nullptr;
    referrers_.clear();
}
