#include "desktop/WindowRun.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>

#include "desktop/FrameStepper.h"
#include "desktop/HostOverlay.h"
#include "desktop/Screenshooter.h"
#include "desktop/ScriptRunner.h"
#include "desktop/WindowInput.h"
#include "platform/app/Application.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/Director.h"
#include "platform/ui/ScrollView.h"

namespace desktop {

namespace {

constexpr int kDefaultWidth = 450;
constexpr int kDefaultHeight = 768;
// Room left for the title bar and a panel.
constexpr int kScreenMargin = 80;
// A stall longer than this (a debugger, a suspended laptop) counts as one long frame.
constexpr double kLongestFrame = 0.25;

class WindowStepper : public FrameStepper {
public:
    WindowStepper(SDL_Window* window, Session& session) : window_(window), session_(session) {}

    /// Handles the events waiting; false once the window is closed.
    bool pumpEvents() {
        auto* director = platform::Director::getInstance();
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        input_.setViewport(w, h, director->getVisibleSize());
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (input_.handle(event, *director->getEventDispatcher())) {
            case WindowInput::Outcome::Quit:
                closed_ = true;
                break;
            case WindowInput::Outcome::Minimized:
                if (auto* app = platform::Application::getInstance()) app->applicationDidEnterBackground();
                break;
            case WindowInput::Outcome::Restored:
                if (auto* app = platform::Application::getInstance()) app->applicationWillEnterForeground();
                break;
            case WindowInput::Outcome::None:
                break;
            }
        }
        return !closed_;
    }

    bool step(float dt) override {
        if (!pumpEvents()) return false;
        auto* director = platform::Director::getInstance();
        if (auto* overlay = session_.getOverlay()) overlay->fitToVisibleArea();
        const bool drawing = !director->isAnimationStopped();
        director->mainLoop(dt);
        clock_.advance(dt);
        // Without frames to present (in the background) nothing paces the loop: wait for events.
        if (!drawing) SDL_WaitEventTimeout(nullptr, 100);
        if (session_.isQuitRequested()) closed_ = true;
        return !closed_;
    }

    double elapsed() const override { return clock_.seconds(); }
    bool closed() const { return closed_; }

private:
    SDL_Window* window_;
    Session& session_;
    WindowInput input_;
    ProgramClock clock_;
    bool closed_ = false;
};

}  // namespace

void defaultWindowSize(int usableWidth, int usableHeight, int& width, int& height) {
    width = kDefaultWidth;
    height = kDefaultHeight;
    if (usableHeight > 0 && usableHeight - kScreenMargin < height) {
        height = std::max(200, usableHeight - kScreenMargin);
        width = height * kDefaultWidth / kDefaultHeight;
    }
    if (usableWidth > 0 && usableWidth < width) {
        width = std::max(120, usableWidth);
        height = width * kDefaultHeight / kDefaultWidth;
    }
}

int runWindow(SessionSettings settings, const Script* script, const std::string& scriptPath,
              ApplicationMaker makeApplication) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "vord: cannot open a window (%s); use --headless\n", SDL_GetError());
        return kExitFailure;
    }
    // With no display SDL falls back to drivers that show nothing; a window nobody can see
    // would run for ever. Only when asked for by name (SDL_VIDEODRIVER) are they used.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(wanted && SDL_strcasecmp(wanted, driver) == 0)) {
        std::fprintf(stderr, "vord: no display to open a window on; use --headless\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return kExitFailure;
    }
    if (settings.frameWidth <= 0 || settings.frameHeight <= 0) {
        SDL_Rect usable{0, 0, 0, 0};
        SDL_GetDisplayUsableBounds(0, &usable);
        defaultWindowSize(usable.w, usable.h, settings.frameWidth, settings.frameHeight);
    }
    SDL_Window* window = SDL_CreateWindow("VORD", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.frameWidth, settings.frameHeight, SDL_WINDOW_SHOWN);
    if (!window) {
        std::fprintf(stderr, "vord: cannot open a window (%s); use --headless\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return kExitFailure;
    }
    int code = kExitOk;
    {
        auto renderer = platform::SdlRenderer::createForWindow(window);
        Session session;
        if (!renderer) {
            code = kExitFailure;
        } else if (!session.start(settings, makeApplication)) {
            std::fprintf(stderr, "vord: %s\n", session.error().c_str());
            code = kExitFailure;
        } else {
            auto* director = platform::Director::getInstance();
            director->setRenderer(renderer.get());
            // A touch counts as moved after a fixed distance in inches: the screen's own.
            float dpi = 0;
            if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) == 0 && dpi > 0) {
                platform::Size visible = director->getVisibleSize();
                if (visible.width > 0) platform::ScrollView::setScreenMetrics(dpi, settings.frameWidth / visible.width);
            }
            WindowStepper stepper(window, session);
            bool running = true;
            if (script) {
                // Scripted frames take the fixed 1/60 s, as headless, paced by the display.
                Screenshooter screenshooter;
                ScriptRunner runner(stepper, screenshooter);
                auto outcome = runner.run(*script, scriptPath);
                if (outcome == ScriptRunner::Outcome::Failed) {
                    std::fprintf(stderr, "vord: %s\n", runner.failure().c_str());
                    code = kExitFailure;
                    running = false;
                }
                if (outcome == ScriptRunner::Outcome::Quit || outcome == ScriptRunner::Outcome::Closed) running = false;
            }
            const Uint64 frequency = SDL_GetPerformanceFrequency();
            Uint64 last = SDL_GetPerformanceCounter();
            while (running) {
                Uint64 now = SDL_GetPerformanceCounter();
                double dt = std::min(double(now - last) / double(frequency), kLongestFrame);
                last = now;
                running = stepper.step(static_cast<float>(dt));
                // Without vsync the loop waits out the rest of the frame interval itself.
                double spent = double(SDL_GetPerformanceCounter() - now) / double(frequency);
                double interval = director->getAnimationInterval();
                if (spent < interval * 0.9) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
            }
        }
        session.stop();
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return code;
}

}  // namespace desktop
