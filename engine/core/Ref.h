#pragma once
#include <new>
#include <utility>

namespace engine {

// Intrusive reference count shared by every engine object.
//
// Ownership, in one rule: an object lives while someone holds a reference. A parent holds one on each
// child, the director on its scene, a RefPtr on its pointee, and the autorelease pool on every object
// handed to it. create() functions return a raw pointer whose only reference belongs to the pool,
// which drops its references at the end of the current frame: add the object to a parent (or keep a
// RefPtr) before then, or it is freed. Raw pointers never own.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Frees the object when the last reference goes.
    void release();
    // Hands one reference (normally the creator's) to the autorelease pool; returns this.
    Ref* autorelease();
    int getReferenceCount() const { return m_referenceCount; }

  protected:
    Ref() = default;  // starts with one reference, held by the creator
    virtual ~Ref();

  private:
    int m_referenceCount = 1;
};

// new T, then T::init(args...) (T needs a public default constructor); on success the object goes to the
// autorelease pool and is returned, otherwise it is deleted and nullptr returned. The usual body of a static
// create():
//     static TitleScene* create() { return engine::createAndInit<TitleScene>(); }
template <class T, class... Args>
T* createAndInit(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object != nullptr && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    if (object != nullptr) object->release();
    return nullptr;
}

}  // namespace engine
