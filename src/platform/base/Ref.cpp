/*
 * Counts references in a plain integer, deletes the object at zero and queues autoreleased objects
 * in the shared pool.
 */
#include "platform/base/Ref.h"

#include "platform/base/ReleasePool.h"

namespace platform {

Ref::~Ref() = default;

void Ref::retain() { ++referenceCount_; }

void Ref::release() {
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::instance().add(this);
    return this;
}

}  // namespace platform
