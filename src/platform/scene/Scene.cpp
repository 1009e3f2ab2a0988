/*
 * Builds a scene that takes the director's window size as it stands at creation and is placed by
 * its origin.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/Director.h"

namespace platform {

Scene* Scene::create() { return createRef<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace platform
