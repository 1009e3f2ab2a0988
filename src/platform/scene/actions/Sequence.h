// Runs actions one after the other; its duration is the sum of theirs. An instant in the
// sequence happens when the time before it has passed.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/base/RefVector.h"
#include "platform/scene/actions/ActionInterval.h"

namespace platform {

class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    RefVector<FiniteTimeAction> actions_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
    double currentStart_ = 0;
};

}  // namespace platform
