// The base of scene transitions: a scene that stands in for the incoming one while it
// animates from the outgoing scene (the running one when it starts) to the incoming one.
// While it runs it is the director's running scene and input is off. When it finishes the
// incoming scene becomes the running scene; if the change was a replace, the outgoing scene
// is cleaned up and released with the transition.
#pragma once

#include "platform/scene/Scene.h"

namespace platform {

class TransitionScene : public Scene {
public:
    bool initWithDuration(float duration, Scene* inScene);
    bool isTransition() const override { return true; }
    const char* getClassName() const override { return "TransitionScene"; }

    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    /// Draws the scene being shown, then this node's own children (the effect).
    void visit(DrawList& list, const AffineTransform& parentToWorld) override;

protected:
    /// Switches the picture from the outgoing to the incoming scene.
    void hideOutShowIn();
    /// Hands over to the incoming scene.
    void finish();

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0;
    bool showingIn_ = false;
    bool cleanupOutScene_ = false;
};

}  // namespace platform
