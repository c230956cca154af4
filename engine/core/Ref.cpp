/*
 * Counts references and deletes the object when release() takes the count from 1 to 0.
 */
#include "engine/core/Ref.h"

#include "engine/base/Log.h"
#include "engine/core/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    ++m_referenceCount;
}

void Ref::release() {
    if (m_referenceCount <= 0) {
        log("engine: release of an object that has no reference left");
        return;
    }
    // No member may be touched after this, as the object may be gone.
    if (--m_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    // No retain here: the caller's own reference passes to the pool.
    AutoreleasePool::getInstance().add(this);
    return this;
}

}  // namespace engine
