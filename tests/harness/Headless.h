// The headless test harness: starts the director with a frame size and no window, runs a
// scene, advances a virtual clock frame by frame (1/60 s), injects touches and keys, and
// dumps the running scene as NODE JSON. Tearing down resets the director so LeakSanitizer
// sees nothing left.
#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "platform/input/KeyCode.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

namespace harness {

class Headless {
public:
    /// One frame of the virtual clock.
    static constexpr float kFrame = 1.f / 60.f;

    explicit Headless(int frameWidth = 640, int frameHeight = 1092);
    ~Headless();
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    platform::Director* director() const;
    /// Runs `scene` as the first scene (or replaces the running one).
    void run(platform::Scene* scene);
    platform::Scene* runningScene() const;

    /// Advances `count` frames of 1/60 s.
    void frames(int count = 1);
    /// Advances whole frames until at least `seconds` have passed.
    void advance(double seconds);

    /// Touch down, one frame, touch up (touch id 0).
    void tap(platform::Vec2 point);
    void press(int id, platform::Vec2 point);
    void move(int id, platform::Vec2 point);
    void release(int id, platform::Vec2 point);
    void cancel(int id, platform::Vec2 point);
    /// Down at `from`, `steps` moves one per frame to `to`, up (touch id 0).
    void drag(platform::Vec2 from, platform::Vec2 to, int steps = 10);
    /// The device back key: pressed and released.
    void back();
    void key(platform::KeyCode code);

    /// The running scene as NODE JSON.
    std::string dump(bool pretty = false) const;
};

/// The first node named `name` under `root` (itself included), depth first in draw order.
platform::Node* findByName(platform::Node* root, const std::string& name);

}  // namespace harness
