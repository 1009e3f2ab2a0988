// The director: the visible area under the fixed-width policy, the scene stack (push keeps
// the scene below, replace destroys it, pop returns), the fade transition as the running
// scene for its duration, the draw hand-off, and tearing down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/Headless.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/RenderView.h"
#include "platform/scene/TransitionFade.h"
#include "platform/scene/actions/CallFunc.h"
#include "platform/scene/actions/DelayTime.h"
#include "platform/scene/actions/Sequence.h"

using namespace platform;

namespace {

/// A scene that records its life cycle and how many of its kind are alive.
struct TrackedScene : Scene {
    static int alive;
    std::vector<std::string>* events = nullptr;
    std::string label;
    TrackedScene() { ++alive; }
    ~TrackedScene() override { --alive; }
    static TrackedScene* create(std::vector<std::string>* events, const std::string& label) {
        auto* s = createRef<TrackedScene>();
        s->events = events;
        s->label = label;
        return s;
    }
    const char* getClassName() const override { return "TrackedScene"; }
    void onEnter() override {
        Scene::onEnter();
        events->push_back(label + " enter");
    }
    void onExit() override {
        Scene::onExit();
        events->push_back(label + " exit");
    }
    void cleanup() override {
        Scene::cleanup();
        events->push_back(label + " cleanup");
    }
};
int TrackedScene::alive = 0;

struct CountingRenderer : Renderer {
    int frames = 0;
    std::size_t lastCommands = 0;
    float width = 0, height = 0;
    void render(const DrawList& list, float w, float h) override {
        ++frames;
        lastCommands = list.commands().size();
        width = w;
        height = h;
    }
};

}  // namespace

TEST(DirectorDisplay, VisibleAreaIsDesignWidthByTheFramesAspect) {
    struct Case {
        int w, h;
        float visibleHeight;
    };
    const Case cases[] = {{640, 1092, 1092}, {720, 1280, 1137.7778f}, {480, 800, 1066.6667f}, {640, 960, 960}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        harness::Headless app(c.w, c.h);
        Director* d = app.director();
        EXPECT_EQ(d->getRenderView()->getViewName(), "Vaderiviv");
        EXPECT_FLOAT_EQ(d->getVisibleSize().width, 640);
        EXPECT_NEAR(d->getVisibleSize().height, c.visibleHeight, 1e-3);
        EXPECT_EQ(d->getWinSize(), d->getVisibleSize());
        EXPECT_EQ(d->getVisibleOrigin(), Vec2(0, 0));
        EXPECT_EQ(d->getFrameSize(), Size(c.w, c.h));
        Scene* scene = Scene::create();
        EXPECT_EQ(scene->getContentSize(), d->getVisibleSize());
    }
}

TEST(DirectorDisplay, AFramePixelMapsToDesignUnitsWithYUp) {
    harness::Headless app(720, 1280);
    Vec2 p = app.director()->getRenderView()->convertFramePointToWorld(Vec2(360, 0));
    EXPECT_NEAR(p.x, 320, 1e-3);
    EXPECT_NEAR(p.y, 1280 / 1.125, 1e-3);
}

class DirectorTest : public ::testing::Test {
protected:
    void TearDown() override {
        app.director()->reset();
        EXPECT_EQ(TrackedScene::alive, 0) << "every scene is released once the director is reset";
    }
    harness::Headless app{640, 1092};
    std::vector<std::string> events;
};

TEST_F(DirectorTest, PushKeepsTheSceneBelowAndPopReturnsToIt) {
    auto* menu = TrackedScene::create(&events, "menu");
    app.run(menu);
    EXPECT_EQ(app.runningScene(), menu) << "the first scene runs at once";
    auto* list = TrackedScene::create(&events, "list");
    app.director()->pushScene(list);
    app.frames(1);
    EXPECT_EQ(app.runningScene(), list);
    EXPECT_EQ(app.director()->getSceneCount(), 2u);
    EXPECT_EQ(events, (std::vector<std::string>{"menu enter", "menu exit", "list enter"}));
    EXPECT_EQ(TrackedScene::alive, 2);

    events.clear();
    app.director()->popScene();
    app.frames(1);
    EXPECT_EQ(app.runningScene(), menu);
    EXPECT_EQ(events, (std::vector<std::string>{"list exit", "list cleanup", "menu enter"}));
    EXPECT_EQ(TrackedScene::alive, 1) << "the popped scene is released";
}

TEST_F(DirectorTest, ReplaceDestroysTheSceneItReplaces) {
    app.run(TrackedScene::create(&events, "a"));
    app.director()->replaceScene(TrackedScene::create(&events, "b"));
    app.frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a enter", "a exit", "a cleanup", "b enter"}));
    EXPECT_EQ(TrackedScene::alive, 1);
    EXPECT_EQ(app.director()->getSceneCount(), 1u);
}

TEST_F(DirectorTest, PushingThenPoppingInOneFrameLeavesTheSceneUntouched) {
    auto* menu = TrackedScene::create(&events, "menu");
    app.run(menu);
    int fired = 0;
    menu->schedule([&fired](float) { ++fired; }, 0, "tick");
    app.director()->pushScene(TrackedScene::create(&events, "quick"));
    app.director()->popScene();
    app.frames(2);
    EXPECT_EQ(app.runningScene(), menu);
    EXPECT_EQ(fired, 2) << "the scene was neither left nor cleaned up";
}

TEST_F(DirectorTest, FadeIsTheRunningSceneForItsDurationThenTheNewSceneRuns) {
    auto* menu = TrackedScene::create(&events, "menu");
    app.run(menu);
    auto* next = TrackedScene::create(&events, "next");
    app.director()->pushScene(TransitionFade::create(0.5f, next));
    app.frames(1);
    Scene* running = app.runningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_TRUE(running->isTransition());
    EXPECT_STREQ(running->getClassName(), "TransitionFade");
    app.advance(0.4);
    EXPECT_TRUE(app.runningScene()->isTransition()) << "still fading";
    app.advance(0.15);
    EXPECT_EQ(app.runningScene(), next);
    EXPECT_EQ(app.director()->getSceneCount(), 2u);
    EXPECT_EQ(events, (std::vector<std::string>{"menu enter", "next enter", "menu exit"}));

    // A replace through a fade releases the scene it leaves.
    events.clear();
    auto* third = TrackedScene::create(&events, "third");
    app.director()->replaceScene(TransitionFade::create(0.5f, third));
    app.advance(0.6);
    EXPECT_EQ(app.runningScene(), third);
    EXPECT_EQ(events, (std::vector<std::string>{"third enter", "next exit", "next cleanup"}));
    EXPECT_EQ(TrackedScene::alive, 2);  // menu below and third

    // Popping goes back without a transition.
    app.director()->popScene();
    app.frames(1);
    EXPECT_EQ(app.runningScene(), menu);
}

TEST_F(DirectorTest, PoppingDuringAFadeReturnsToTheSceneBelowRunning) {
    auto* menu = TrackedScene::create(&events, "menu");
    app.run(menu);
    int ticks = 0;
    menu->schedule([&ticks](float) { ++ticks; }, 0, "tick");
    app.director()->pushScene(TransitionFade::create(0.5f, TrackedScene::create(&events, "list")));
    app.advance(0.2);
    app.director()->popScene();
    app.frames(1);
    EXPECT_EQ(app.runningScene(), menu);
    EXPECT_TRUE(menu->isRunning());
    EXPECT_TRUE(app.director()->getEventDispatcher()->isEnabled());
    EXPECT_EQ(events, (std::vector<std::string>{"menu enter", "list enter", "menu exit", "list exit", "list cleanup",
                                                "menu enter"}));
    app.frames(2);
    EXPECT_EQ(TrackedScene::alive, 1) << "the abandoned scene is released";
    int before = ticks;
    app.frames(3);
    EXPECT_EQ(ticks, before + 3) << "the scene below runs again";
}

TEST_F(DirectorTest, InputIsOffDuringAFadeAndTheFadeCoversThenUncovers) {
    Scene* first = Scene::create();
    app.run(first);
    Scene* second = Scene::create();
    second->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    app.director()->replaceScene(TransitionFade::create(1.0f, second));
    app.frames(1);
    EXPECT_FALSE(app.director()->getEventDispatcher()->isEnabled());
    auto* transition = static_cast<TransitionScene*>(app.runningScene());
    Node* curtain = transition->getChildByName("transitioncurtain");
    ASSERT_NE(curtain, nullptr);
    app.advance(0.25);
    EXPECT_NEAR(curtain->getOpacity(), 128, 3);
    app.advance(0.25);
    EXPECT_EQ(curtain->getOpacity(), 255);
    app.advance(0.25);
    EXPECT_NEAR(curtain->getOpacity(), 128, 3);
    DrawList list;
    app.director()->buildDrawList(list);
    ASSERT_EQ(list.commands().size(), 1u);
    const auto& vertices = list.commands()[0].vertices;
    ASSERT_EQ(vertices.size(), 12u) << "the new scene's layer, then the curtain over it";
    EXPECT_EQ(vertices.front().color.rgb(), Color3B::white());
    EXPECT_EQ(vertices.back().color.rgb(), Color3B::black());
    app.advance(0.3);
    EXPECT_EQ(app.runningScene(), second);
    EXPECT_TRUE(app.director()->getEventDispatcher()->isEnabled());
}

TEST_F(DirectorTest, FramesDrawIntoTheRendererUnlessStopped) {
    CountingRenderer renderer;
    app.director()->setRenderer(&renderer);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(1, 2, 3, 255)));
    app.run(scene);
    app.frames(2);
    EXPECT_EQ(renderer.frames, 2);
    EXPECT_EQ(renderer.lastCommands, 1u);
    EXPECT_FLOAT_EQ(renderer.width, 640);
    EXPECT_FLOAT_EQ(renderer.height, 1092);
    app.director()->stopAnimation();
    app.frames(3);
    EXPECT_EQ(renderer.frames, 2);
    app.director()->startAnimation();
    app.frames(1);
    EXPECT_EQ(renderer.frames, 3);
}

TEST_F(DirectorTest, TheOverlayDrawsAboveTheSceneAndRunsItsActions) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(1, 1, 1, 255)));
    app.run(scene);
    LayerColor* overlay = LayerColor::create(Color4B(9, 9, 9, 255), 10, 10);
    app.director()->setOverlay(overlay);
    int calls = 0;
    overlay->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&calls] { ++calls; })}));
    app.advance(0.2);
    EXPECT_EQ(calls, 1);
    DrawList list;
    app.director()->buildDrawList(list);
    ASSERT_EQ(list.commands().size(), 1u);  // same untextured batch
    EXPECT_EQ(list.commands()[0].vertices.back().color, Color4B(9, 9, 9, 255));
    overlay->retain();
    app.director()->setOverlay(nullptr);
    EXPECT_FALSE(overlay->isRunning());
    EXPECT_EQ(overlay->getNumberOfRunningActions(), 0u) << "the overlay is cleaned up when taken down";
    overlay->release();
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsAndResetTearsDownMidTransition) {
    app.run(TrackedScene::create(&events, "only"));
    app.director()->popScene();
    app.frames(1);
    EXPECT_TRUE(app.director()->hasEnded());
    EXPECT_EQ(app.runningScene(), nullptr);
    EXPECT_EQ(TrackedScene::alive, 0);

    app.run(TrackedScene::create(&events, "again"));
    EXPECT_FALSE(app.director()->hasEnded());
    app.director()->pushScene(TransitionFade::create(0.5f, TrackedScene::create(&events, "incoming")));
    app.advance(0.2);
    // TearDown resets while the fade runs; both scenes must be released.
}
