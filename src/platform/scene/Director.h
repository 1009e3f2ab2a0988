// The director: the render view and design resolution, the scene stack and the running
// scene, the frame loop and its clock, and the shared scheduler, action manager and event
// dispatcher.
//
// One frame (mainLoop(dt)), in this order: actions, per-frame updates and timers advance by
// dt; a scene change asked for since the last frame takes effect; the running scene, then
// the overlay, are drawn into a draw list handed to the renderer (if one is installed); the
// deferred-release pool is drained. While the loop is stopped a frame does only the drain.
#pragma once

#include <memory>

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/base/RefVector.h"
#include "platform/input/EventDispatcher.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/actions/ActionManager.h"

namespace platform {

class DrawList;
class Node;
class RenderView;
class Renderer;
class Scene;

/// Pixel formats textures may be loaded in; only 32-bit RGBA is supported.
enum class PixelFormat { RGBA8888 };

class Director {
public:
    /// The one director; it lives until the process ends.
    static Director* getInstance();

    // --- display ----------------------------------------------------------------------
    void setRenderView(RenderView* view);
    RenderView* getRenderView() const;
    /// The visible area in design units (640 wide with the fixed-width policy).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    /// Same as the visible size.
    Size getWinSize() const { return getVisibleSize(); }
    /// The device frame in pixels.
    Size getFrameSize() const;
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setDefaultTexturePixelFormat(PixelFormat format) { pixelFormat_ = format; }
    PixelFormat getDefaultTexturePixelFormat() const { return pixelFormat_; }
    /// Not owned; none draws nothing.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

    // --- scenes -----------------------------------------------------------------------
    /// Runs the first scene at once; with a scene already running it replaces it.
    void runWithScene(Scene* scene);
    /// Puts `scene` on top of the stack; the scene below stays, stopped, until popped back to.
    void pushScene(Scene* scene);
    /// Swaps the top of the stack for `scene`; the old one is cleaned up and released.
    void replaceScene(Scene* scene);
    /// Drops the top scene (cleaned up) and returns to the one below, without a transition.
    /// Popping the last scene ends the director.
    void popScene();
    /// The scene on screen; a transition while one runs.
    Scene* getRunningScene() const;
    std::size_t getSceneCount() const { return stack_.size(); }
    /// Whether the scene being left at the next change is to be cleaned up (transitions ask).
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }
    /// While a scene change takes effect, the scene being left (transitions ask); else none.
    Scene* getOutgoingScene() const { return outgoingScene_; }
    /// A node drawn above the running scene (the host's dialogs); retained, running.
    void setOverlay(Node* overlay);
    Node* getOverlay() const;

    // --- loop -------------------------------------------------------------------------
    /// One frame of `dt` seconds (see the top of this file).
    void mainLoop(float dt);
    void stopAnimation() { stopped_ = true; }
    void startAnimation() { stopped_ = false; }
    bool isAnimationStopped() const { return stopped_; }
    /// Seconds of frame time run since start (or the last reset).
    double getTotalTime() const { return totalTime_; }
    unsigned long long getTotalFrames() const { return totalFrames_; }
    /// Builds what the running scene and the overlay draw now.
    void buildDrawList(DrawList& list) const;

    /// Ends the run: every scene and the overlay are left and cleaned up at the end of the
    /// current frame (at once outside a frame). A new runWithScene starts again.
    void end();
    bool hasEnded() const { return ended_; }
    /// Tears everything down at once and restores the defaults: scenes, overlay, timers,
    /// actions, listeners, the render view and renderer; drains the pool. For the end of a
    /// test or of the program; not from inside a frame.
    void reset();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

private:
    Director();
    ~Director() = delete;
    void setNextScene();
    void purgeScenes();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    RefPtr<RenderView> renderView_;
    Renderer* renderer_ = nullptr;

    RefVector<Scene> stack_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    Scene* outgoingScene_ = nullptr;
    RefPtr<Node> overlay_;
    bool sendCleanupToScene_ = false;

    double animationInterval_ = 1.0 / 60;
    bool displayStats_ = false;
    PixelFormat pixelFormat_ = PixelFormat::RGBA8888;
    bool stopped_ = false;
    bool inFrame_ = false;
    bool endRequested_ = false;
    bool ended_ = false;
    double totalTime_ = 0;
    unsigned long long totalFrames_ = 0;
};

}  // namespace platform
