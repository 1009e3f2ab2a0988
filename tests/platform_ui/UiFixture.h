// A headless director with a 640 × 1092 view, one running scene, 1/60 s frames on the
// virtual clock and injected touches; the file service also searches a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/TestPaths.h"
#include "platform/base/ReleasePool.h"
#include "platform/input/EventDispatcher.h"
#include "platform/io/FileUtils.h"
#include "platform/scene/Director.h"
#include "platform/scene/RenderView.h"
#include "platform/scene/Scene.h"

namespace uitest {

// Tests that draw text need this file on the machine. A label whose font can't be loaded gets a
// content size of 0 × 0, so text tests would fail on sizes and not with a clear message.
inline const char* kFontPath = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace platform;
        Director* director = Director::getInstance();
        director->reset();
        RenderView* view = RenderView::createWithFrameSize("test", Size(640, 1092));
        // Design size and frame size are equal, so one design unit is one pixel. Tests can compare
        // positions and picture sizes directly unless they change the frame size.
        view->setDesignResolutionSize(640, 1092, ResolutionPolicy::FixedWidth);
        director->setRenderView(view);
        scratch = harness::scratchDirectory();
        // Saved before the change below, because FileUtils is a singleton and its search paths
        // would carry over into later tests.
        savedSearchPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths({scratch});
        scene = Scene::create();
        director->runWithScene(scene);
        // One frame runs before the test body, so the scene has already been through the main loop
        // when a test adds nodes or sends touches.
        frame();
    }

    void TearDown() override {
        platform::Director::getInstance()->reset();
        platform::FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
    }

    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) platform::Director::getInstance()->mainLoop(1.0f / 60);
    }
    // The cast truncates, so adding 0.5 rounds to the nearest frame: 0.99 s is 59.4 frames,
    // becomes 59.9 and runs 59.
    void seconds(float s) { frame(static_cast<int>(s * 60 + 0.5f)); }

    platform::EventDispatcher* dispatcher() { return platform::Director::getInstance()->getEventDispatcher(); }
    void touchDown(platform::Vec2 p, int id = 0) { dispatcher()->dispatchTouchBegan(id, p); }
    void touchMove(platform::Vec2 p, int id = 0) { dispatcher()->dispatchTouchMoved(id, p); }
    void touchUp(platform::Vec2 p, int id = 0) { dispatcher()->dispatchTouchEnded(id, p); }
    void tap(platform::Vec2 p, int id = 0) {
        // Both events arrive with no frame in between. Call touchDown, frame and touchUp
        // separately when something has to happen while the finger is down.
        touchDown(p, id);
        touchUp(p, id);
    }
    /// Down at the first point, one move per further point, up at the last.
    void stroke(const std::vector<platform::Vec2>& points, int id = 0) {
        // The list must not be empty, as front() and back() need an element. A single point gives
        // a tap.
        touchDown(points.front(), id);
        for (std::size_t i = 1; i < points.size(); ++i) touchMove(points[i], id);
        touchUp(points.back(), id);
    }

    platform::Scene* scene = nullptr;
    std::string scratch;
    std::vector<std::string> savedSearchPaths;
};

}  // namespace uitest
