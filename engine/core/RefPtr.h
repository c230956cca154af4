/*
 * Ties a reference count to the lifetime of a handle: constructors from a pointer or another
 * handle retain, moves transfer the reference without touching the count, and the destructor or
 * reset() releases. The assignments build a temporary handle and swap with it, so the old pointee
 * is released as the temporary dies.
 */
#pragma once
#include <cstddef>
#include <type_traits>
#include <utility>

namespace engine {

// A strong handle: holds one reference on its pointee for as long as it points at it.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Adds a reference of its own: an object fresh from new goes from 1 to 2, and the creator's
    // reference must still be released or autoreleased.
    RefPtr(T* object) : m_object(object) { retainObject(); }
    RefPtr(const RefPtr& other) : m_object(other.m_object) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(const RefPtr<U>& other) : m_object(other.get()) {
        retainObject();
    }
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other) {
        // Retaining the new pointee before the old one is released keeps self-assignment from
        // freeing the object.
        RefPtr copy(other);
        swap(copy);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        RefPtr moved(std::move(other));
        swap(moved);
        return *this;
    }
    RefPtr& operator=(T* object) {
        RefPtr copy(object);
        swap(copy);
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    void reset() {
        // Cleared before the release, since that can run a destructor which reaches this handle
        // again; it then finds null.
        T* old = std::exchange(m_object, nullptr);
        if (old != nullptr) old->release();
    }
    void swap(RefPtr& other) noexcept { std::swap(m_object, other.m_object); }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    operator T*() const { return m_object; }

  private:
    void retainObject() {
        if (m_object != nullptr) m_object->retain();
    }
    void releaseObject() {
        if (m_object != nullptr) m_object->release();
    }

    T* m_object = nullptr;
};

}  // namespace engine
