// The deferred-release pool: references handed over by `autorelease` are given back when
// the director drains the pool at the end of every frame.
#pragma once

#include <vector>

namespace platform {

class Ref;

class ReleasePool {
public:
    static ReleasePool& instance();
    void add(Ref* object);
    /// Releases every pooled reference; objects autoreleased while draining wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace platform
