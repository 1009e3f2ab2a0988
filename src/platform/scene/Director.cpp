/*
 * Drives the frame loop and moves scenes on and off the screen. Push, replace and pop edit the
 * stack at once but merely record the wanted scene; the switch, with its exit, cleanup and enter
 * calls, happens later in the frame, after actions and timers have run. The very first scene is
 * the exception and is entered immediately. Ending follows the same idea: a request made inside a
 * frame waits until that frame is over, so scene code is not torn down while it is still running.
 */
#include "platform/scene/Director.h"

#include "platform/base/Log.h"
#include "platform/base/ReleasePool.h"
#include "platform/input/EventDispatcher.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/scene/RenderView.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/TransitionScene.h"
#include "platform/scene/actions/ActionManager.h"

namespace platform {

Director* Director::getInstance() {
    // Never destroyed: nodes released during process exit still reach the managers.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

// --- display ------------------------------------------------------------------------------

void Director::setRenderView(RenderView* view) { renderView_ = view; }

RenderView* Director::getRenderView() const { return renderView_.get(); }

Size Director::getVisibleSize() const { return renderView_ ? renderView_->getVisibleSize() : Size(); }

Vec2 Director::getVisibleOrigin() const { return renderView_ ? renderView_->getVisibleOrigin() : Vec2(); }

Size Director::getFrameSize() const { return renderView_ ? renderView_->getFrameSize() : Size(); }

void Director::setAnimationInterval(double seconds) {
    // A rejected value leaves the previous interval in force.
    if (seconds <= 0) {
        log("Director: frame interval %g s is not usable", seconds);
        return;
    }
    animationInterval_ = seconds;
}

// --- scenes -------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: no scene");
        return;
    }
    // This and replaceScene call each other, but under opposite conditions: here something must be
    // stacked or running, there nothing may be, so they cannot loop.
    if (!stack_.empty() || runningScene_) {
        replaceScene(scene);
        return;
    }
    ended_ = false;
    endRequested_ = false;
    stack_.pushBack(scene);
    nextScene_ = scene;
    sendCleanupToScene_ = false;
    setNextScene();
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director::pushScene: no scene");
        return;
    }
    if (stack_.empty() && !runningScene_) {
        runWithScene(scene);
        return;
    }
    // The scene below stays on the stack to be resumed, so it must exit without cleanup. Two
    // pushes before the next switch stack both scenes, but only the second is entered.
    sendCleanupToScene_ = false;
    stack_.pushBack(scene);
    nextScene_ = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: no scene");
        return;
    }
    // The stack can be empty while a scene still runs: popping the last scene inside a frame
    // leaves it running until the frame ends.
    if (stack_.empty()) {
        if (!runningScene_) {
            runWithScene(scene);
            return;
        }
        stack_.pushBack(scene);
    } else {
        // If `scene` is already the top, erasing it could drop its last reference before it is
        // pushed back.
        RefPtr<Scene> hold(scene);
        stack_.erase(stack_.size() - 1);
        stack_.pushBack(scene);
    }
    sendCleanupToScene_ = true;
    nextScene_ = scene;
}

void Director::popScene() {
    if (stack_.empty()) return;
    stack_.erase(stack_.size() - 1);
    if (stack_.empty()) {
        end();
        return;
    }
    sendCleanupToScene_ = true;
    nextScene_ = stack_.back();
}

Scene* Director::getRunningScene() const { return runningScene_.get(); }

void Director::setNextScene() {
    // The request is taken out first, so a change asked for by the callbacks below is kept for a
    // later switch instead of being wiped.
    RefPtr<Scene> next = nextScene_;
    nextScene_.reset();
    // Pushing a scene and popping it again before the switch asks for the scene already running;
    // it must not exit and re-enter.
    if (!next || next == runningScene_.get()) return;
    // Keep the outgoing scene alive through its exit even when the stack let go of it.
    RefPtr<Scene> running = runningScene_;
    auto* transition = dynamic_cast<TransitionScene*>(running.get());
    // The scene a finishing transition hands over to was entered by the transition already.
    bool enteredByTransition = transition && transition->getInScene() == next.get();
    // When the next scene is a transition, the current one is not exited here; the transition can
    // reach it through getOutgoingScene() while it is being entered.
    if (running && !next->isTransition()) {
        running->onExitTransitionDidStart();
        running->onExit();
        if (sendCleanupToScene_) running->cleanup();
        // A transition cut short (a pop while it runs) abandons the scene it was bringing in.
        Scene* abandoned = transition && !enteredByTransition ? transition->getInScene() : nullptr;
        if (abandoned) {
            if (abandoned->isRunning()) abandoned->onExit();
            abandoned->cleanup();
        }
    }
    runningScene_ = next;
    if (!enteredByTransition) {
        // A plain pointer is enough because `running` holds the scene until the calls below
        // return.
        outgoingScene_ = running.get();
        next->onEnter();
        next->onEnterTransitionDidFinish();
        outgoingScene_ = nullptr;
    }
}

void Director::setOverlay(Node* overlay) {
    if (overlay == overlay_.get()) return;
    // Held because the assignment may drop the last reference, and the old overlay still has to
    // exit and clean up.
    RefPtr<Node> old = overlay_;
    overlay_ = overlay;
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    if (overlay_) {
        overlay_->onEnter();
        overlay_->onEnterTransitionDidFinish();
    }
}

Node* Director::getOverlay() const { return overlay_.get(); }

// --- loop ---------------------------------------------------------------------------------

void Director::mainLoop(float dt) {
    if (inFrame_) {
        log("Director::mainLoop: a frame cannot run inside a frame");
        return;
    }
    inFrame_ = true;
    if (!stopped_) {
        // A negative step would run the clock backwards.
        if (dt < 0) dt = 0;
        totalTime_ += dt;
        ++totalFrames_;
        actionManager_->update(dt);
        scheduler_->update(dt);
        // Done after the updates and before drawing, so a change requested by an action or timer
        // already shows in this frame.
        if (nextScene_) setNextScene();
        if (renderer_) {
            DrawList list;
            buildDrawList(list);
            Size visible = getVisibleSize();
            renderer_->render(list, visible.width, visible.height);
        }
    }
    inFrame_ = false;
    // Purged only once `inFrame_` is cleared and no update or draw is on the call stack. The drain
    // follows, so objects the purge hands to the pool go in the same frame.
    if (endRequested_) purgeScenes();
    ReleasePool::instance().drain();
}

void Director::buildDrawList(DrawList& list) const {
    if (runningScene_) runningScene_->visit(list, AffineTransform::identity());
    if (overlay_) overlay_->visit(list, AffineTransform::identity());
}

void Director::end() {
    // Recorded even outside a frame; purgeScenes clears the request again, while `ended_` stays
    // set until a new first scene or a reset.
    endRequested_ = true;
    ended_ = true;
    if (!inFrame_) purgeScenes();
}

void Director::purgeScenes() {
    endRequested_ = false;
    nextScene_.reset();
    // The member is emptied first and the scene kept alive locally, so callbacks made during the
    // exit already see no running scene.
    RefPtr<Scene> running = runningScene_;
    runningScene_.reset();
    if (running) {
        // A transition holds an entered incoming scene that is on no stack.
        Scene* incoming = nullptr;
        if (auto* transition = dynamic_cast<TransitionScene*>(running.get())) incoming = transition->getInScene();
        if (running->isRunning()) {
            running->onExitTransitionDidStart();
            running->onExit();
        }
        running->cleanup();
        if (incoming) {
            if (incoming->isRunning()) incoming->onExit();
            incoming->cleanup();
        }
    }
    RefVector<Scene> stack;
    // Swapped out so that the loop walks a list the callbacks cannot change through the director.
    // Scenes stopped earlier, such as those under a pushed one, skip the exit and get just the
    // cleanup.
    stack.swap(stack_);
    for (Scene* scene : stack) {
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
    }
    stack.clear();
    eventDispatcher_->setEnabled(true);
    eventDispatcher_->cancelAllTouches();
}

void Director::reset() {
    if (inFrame_) {
        log("Director::reset: not from inside a frame; ending instead");
        end();
        return;
    }
    // Scenes and overlay leave first, while the managers still hold their actions, timers and
    // listeners; these are emptied afterwards.
    purgeScenes();
    setOverlay(nullptr);
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    renderer_ = nullptr;
    renderView_.reset();
    // Releasing may hand further objects to the pool; drain until it stays empty.
    for (int round = 0; round < 64 && ReleasePool::instance().size() > 0; ++round) ReleasePool::instance().drain();
    animationInterval_ = 1.0 / 60;
    displayStats_ = false;
    pixelFormat_ = PixelFormat::RGBA8888;
    stopped_ = false;
    ended_ = false;
    endRequested_ = false;
    sendCleanupToScene_ = false;
    totalTime_ = 0;
    totalFrames_ = 0;
}

}  // namespace platform
