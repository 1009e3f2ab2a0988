// Moves a node to a position (MoveTo) or by an offset (MoveBy) over a duration.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/scene/actions/ActionInterval.h"

namespace platform {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 start_, delta_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 end_;
};

}  // namespace platform
