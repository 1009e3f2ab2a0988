// The root of what the screen shows: a node the size of the visible area, placed by its
// origin. The director runs one scene at a time from its scene stack.
#pragma once

#include "platform/scene/Node.h"

namespace platform {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* getClassName() const override { return "Scene"; }
    /// True for the scenes that animate a change of scene.
    virtual bool isTransition() const { return false; }
};

}  // namespace platform
