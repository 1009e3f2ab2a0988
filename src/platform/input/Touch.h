// One finger on the screen, identified by its id from touch-down to touch-up. Locations are
// in world coordinates (the scene's design units, origin bottom-left, y up).
#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"

namespace platform {

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);
    bool init(int id, const Vec2& location) {
        id_ = id;
        start_ = previous_ = location_ = location;
        return true;
    }

    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    /// The last move: location minus previous location.
    Vec2 getDelta() const { return location_ - previous_; }
    /// A new location; the old one becomes the previous location.
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_ = 0;
    Vec2 start_, previous_, location_;
};

}  // namespace platform
