#pragma once
#include <functional>
#include <new>
#include <type_traits>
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

// new T, then initialise(*object, args...) (T needs a public default constructor); on success the object goes
// to the autorelease pool and is returned, otherwise it is released and nullptr returned. initialise is a
// member function of T, such as &FadeTo::initWithDuration, or a callable taking T& (for steps that set
// fields after the init), and tells whether the object is usable.
template <class T, class Initialise, class... Args>
requires std::is_invocable_r_v<bool, Initialise, T&, Args...> T* createAndInit(Initialise&& initialise,
                                                                               Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object != nullptr &&
        std::invoke(std::forward<Initialise>(initialise), *object, std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    if (object != nullptr) object->release();
    return nullptr;
}

// The usual body of a static create(), through T::init(args...):
//     static TitleScene* create() { return engine::createAndInit<TitleScene>(); }
template <class T, class... Args>
T* createAndInit(Args&&... args) {
    return createAndInit<T>([&](T& object) { return object.init(std::forward<Args>(args)...); });
}

// The initialiser of a type that is ready as constructed: createAndInit<Show>(readyAsConstructed).
inline constexpr auto readyAsConstructed = [](const Ref&) { return true; };

}  // namespace engine
