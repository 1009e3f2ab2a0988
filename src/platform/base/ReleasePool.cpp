/*
 * Collects references to give back later in one batch. Draining swaps the list out first, so
 * destructors can autorelease more objects without disturbing the loop; an object added twice is
 * released twice.
 */
#include "platform/base/ReleasePool.h"

#include <algorithm>

#include "platform/base/Ref.h"

namespace platform {

ReleasePool& ReleasePool::instance() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::add(Ref* object) { objects_.push_back(object); }

void ReleasePool::drain() {
    std::vector<Ref*> pending;
    pending.swap(objects_);
    for (Ref* object : pending) object->release();
}

bool ReleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace platform
