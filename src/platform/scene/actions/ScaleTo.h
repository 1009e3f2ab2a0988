// Scales a node to a scale (or separate x and y scales) over a duration.
#pragma once

#include "platform/scene/actions/ActionInterval.h"

namespace platform {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

}  // namespace platform
