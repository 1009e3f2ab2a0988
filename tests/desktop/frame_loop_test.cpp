// The shared frame loop: SDL's application life-cycle events drive the application's
// background and foreground, and the design area is letterboxed into any window shape.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>

#include "desktop/FrameLoop.h"
#include "desktop/Session.h"
#include "fixture/FixtureApplication.h"
#include "harness/TestPaths.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/Director.h"

using desktop::FrameLoop;

namespace {

void push(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST(FrameLoop, LifeCycleEventsSendTheApplicationToTheBackgroundAndBack) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    const std::string dir = harness::scratchDirectory();
    std::filesystem::create_directories(dir + "data");
    desktop::SessionSettings settings;
    settings.dataDirectory = dir + "data";
    settings.writableDirectory = dir + "writable";
    desktop::Session session;
    ASSERT_TRUE(session.start(settings, &fixture::makeFixtureApplication)) << session.error();
    platform::NullRenderer renderer;
    auto* director = platform::Director::getInstance();
    director->setRenderer(&renderer);

    FrameLoop loop(nullptr, platform::Size(640, 1092));
    const float frame = 1.0f / 60.0f;
    // A frame after a wait in the background may find only SDL's poll sentinel: events
    // pushed then arrive within two frames.
    auto twoFrames = [&] { return loop.step(frame) && loop.step(frame); };
    EXPECT_TRUE(loop.step(frame));
    EXPECT_FALSE(director->isAnimationStopped());

    push(SDL_APP_WILLENTERBACKGROUND);
    push(SDL_APP_DIDENTERBACKGROUND);
    EXPECT_TRUE(loop.step(frame));
    EXPECT_TRUE(director->isAnimationStopped()) << "applicationDidEnterBackground ran";
    push(SDL_APP_DIDENTERBACKGROUND);  // a repeat changes nothing
    EXPECT_TRUE(twoFrames());
    EXPECT_TRUE(director->isAnimationStopped());

    push(SDL_APP_WILLENTERFOREGROUND);
    push(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_TRUE(twoFrames());
    EXPECT_FALSE(director->isAnimationStopped()) << "applicationWillEnterForeground ran";

    push(SDL_QUIT);
    EXPECT_FALSE(twoFrames()) << "SDL's quit ends the loop";
    EXPECT_TRUE(loop.ended());
    session.stop();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(FrameLoop, LetterboxKeepsTheFrameProportionsCentred) {
    struct Case {
        int width, height;
        SDL_Rect expected;
    };
    const platform::Size phone(450, 768);
    const Case cases[] = {
        {450, 768, {0, 0, 450, 768}},     // the frame itself
        {900, 1536, {0, 0, 900, 1536}},   // the same on a HiDPI screen
        {1000, 768, {275, 0, 450, 768}},  // wider: bars left and right
        {450, 1000, {0, 116, 450, 768}},  // taller: bars above and below
    };
    for (const Case& c : cases) {
        SDL_Rect r = desktop::letterbox(c.width, c.height, phone);
        EXPECT_EQ(r.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_EQ(r.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_EQ(r.w, c.expected.w) << c.width << "x" << c.height;
        EXPECT_EQ(r.h, c.expected.h) << c.width << "x" << c.height;
    }
}

}  // namespace
