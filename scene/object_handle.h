#pragma once

class CObject;

// A weak reference to a scene object. The handle registers itself on the
// object it names, so killing or deleting the object empties every handle
// that names it at once: a holder tests the handle before each use and never
// keeps the raw pointer beyond the current operation.
//
// A handle registers its own address; copies register themselves anew, so
// handles may be copied and kept in containers that move them.
class CObjectHandle {
public:
    CObjectHandle() = default;
    explicit CObjectHandle(CObject* object) { Assign(object); }
    CObjectHandle(const CObjectHandle& other) { Assign(other.object_); }
    ~CObjectHandle() { Unlink(); }

    CObjectHandle& operator=(const CObjectHandle& other) {
        if (this != &other) Assign(other.object_);
        return *this;
    }
    CObjectHandle& operator=(CObject* object) {
        Assign(object);
        return *this;
    }

    // Unregisters and empties the handle.
    void Reset() { Unlink(); }

    CObject* Get() const { return object_; }
    CObject* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    friend class CObject;

    void Assign(CObject* object);
    void Unlink();

    // The object named, and this handle's links in the object's list of
    // referrers, which makes registering and unregistering constant-time.
    CObject* object_ = nullptr;
    CObjectHandle* prev_ = nullptr;
    CObjectHandle* next_ = nullptr;
};

// A handle that hands out the subclass it was given. The holder stores only
// objects of that class in it.
template <class T>
class CObjectHandleOf : public CObjectHandle {
public:
    CObjectHandleOf() = default;
    explicit CObjectHandleOf(T* object) : CObjectHandle(object) {}
    CObjectHandleOf& operator=(T* object) {
        CObjectHandle::operator=(object);
        return *this;
    }
    T* Get() const { return static_cast<T*>(CObjectHandle::Get()); }
    T* operator->() const { return Get(); }
};
