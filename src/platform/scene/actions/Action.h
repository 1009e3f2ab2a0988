// The base of every action: something a node runs over time (or at once) until it is done.
// The action manager starts it on its target, steps it once per frame and stops it when done.
#pragma once

#include "platform/base/Ref.h"

namespace platform {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    /// Binds the action to its target and takes the target's start values.
    virtual void startWithTarget(Node* target);
    /// Unbinds the action; afterwards it touches the target no more.
    virtual void stop();
    /// Advances by one frame of `dt` seconds.
    virtual void step(float dt) {}
    /// Applies progress `t` (0 = start, 1 = end).
    virtual void update(float t) {}
    virtual bool isDone() const { return true; }

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    int tag_ = INVALID_TAG;
};

/// An action with a known duration in seconds (0 for instants).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    float duration_ = 0;
};

/// Slack when comparing accumulated frame time with a duration, so that 30 frames of 1/60 s
/// complete a 0.5 s action whatever the rounding of the frame time.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace platform
