// Runs actions side by side; its duration is the longest of theirs. Each one ends at its own
// time; instants happen on the first step.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/base/RefVector.h"
#include "platform/scene/actions/ActionInterval.h"

namespace platform {

class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    RefVector<FiniteTimeAction> actions_;
    std::vector<bool> finished_;
};

}  // namespace platform
