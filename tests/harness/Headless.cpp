#include "harness/Headless.h"

#include <cmath>

#include "platform/input/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/NodeDump.h"
#include "platform/scene/RenderView.h"
#include "platform/scene/Scene.h"

using namespace platform;

namespace harness {

Headless::Headless(int frameWidth, int frameHeight) {
    Director* d = Director::getInstance();
    d->reset();
    d->setRenderView(RenderView::createWithFrameSize("Vaderiviv", Size(frameWidth, frameHeight)));
    d->getRenderView()->setDesignResolutionSize(640, 1092, ResolutionPolicy::FixedWidth);
    d->setAnimationInterval(1.0 / 60);
}

Headless::~Headless() { Director::getInstance()->reset(); }

Director* Headless::director() const { return Director::getInstance(); }

void Headless::run(Scene* scene) { director()->runWithScene(scene); }

Scene* Headless::runningScene() const { return director()->getRunningScene(); }

void Headless::frames(int count) {
    for (int i = 0; i < count; ++i) director()->mainLoop(kFrame);
}

void Headless::advance(double seconds) {
    // A whole number of frames; rounding slack keeps 0.5 s at exactly 30 frames.
    int count = static_cast<int>(std::ceil(seconds / kFrame - 1e-4));
    frames(count);
}

void Headless::tap(Vec2 point) {
    press(0, point);
    frames(1);
    release(0, point);
}

void Headless::press(int id, Vec2 point) { director()->getEventDispatcher()->dispatchTouchBegan(id, point); }
void Headless::move(int id, Vec2 point) { director()->getEventDispatcher()->dispatchTouchMoved(id, point); }
void Headless::release(int id, Vec2 point) { director()->getEventDispatcher()->dispatchTouchEnded(id, point); }
void Headless::cancel(int id, Vec2 point) { director()->getEventDispatcher()->dispatchTouchCancelled(id, point); }

void Headless::drag(Vec2 from, Vec2 to, int steps) {
    press(0, from);
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        frames(1);
        move(0, from + (to - from) * (static_cast<float>(i) / steps));
    }
    frames(1);
    release(0, to);
}

void Headless::back() { key(KeyCode::Back); }

void Headless::key(KeyCode code) {
    director()->getEventDispatcher()->dispatchKeyPressed(code);
    director()->getEventDispatcher()->dispatchKeyReleased(code);
}

std::string Headless::dump(bool pretty) const {
    Scene* scene = runningScene();
    return scene ? dumpNodeTree(*scene, pretty) : std::string("null");
}

Node* findByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (Node* child : root->getChildren())
        if (Node* found = findByName(child, name)) return found;
    return nullptr;
}

}  // namespace harness
