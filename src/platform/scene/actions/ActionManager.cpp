#include "platform/scene/actions/ActionManager.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/actions/Action.h"

namespace platform {

ActionManager::~ActionManager() {
    for (Entry& entry : entries_)
        if (!entry.removed) entry.action->release();
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) {
        log("ActionManager: an action needs both an action and a target");
        return;
    }
    for (const Entry& entry : entries_) {
        if (!entry.removed && entry.action == action) {
            log("ActionManager: the action is already running");
            return;
        }
    }
    action->retain();
    entries_.push_back({action, target, false});
    action->startWithTarget(target);
}

void ActionManager::removeAt(std::size_t index, bool callStop) {
    Entry& entry = entries_[index];
    if (entry.removed) return;
    entry.removed = true;
    Action* action = entry.action;
    if (callStop && action->getTarget()) action->stop();
    action->release();
    if (!updating_) compact();
}

void ActionManager::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                   entries_.end());
}

void ActionManager::removeAction(Action* action) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].removed && entries_[i].action == action) {
            removeAt(i, true);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) {
            removeAt(i, true);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].removed && entries_[i].target == target) removeAt(i, true);
}

void ActionManager::forgetTarget(Node* target) {
    pausedTargets_.erase(target);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].removed && entries_[i].target == target) removeAt(i, false);
}

void ActionManager::removeAllActions() {
    for (std::size_t i = 0; i < entries_.size(); ++i) removeAt(i, true);
    pausedTargets_.clear();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& entry : entries_)
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) return entry.action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [target](const Entry& e) { return !e.removed && e.target == target; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

void ActionManager::pauseTarget(Node* target) { pausedTargets_.insert(target); }

void ActionManager::resumeTarget(Node* target) { pausedTargets_.erase(target); }

bool ActionManager::isTargetPaused(const Node* target) const { return pausedTargets_.count(target) != 0; }

void ActionManager::update(float dt) {
    // Entries are only marked during the pass and erased after it, so indexes stay valid;
    // entries appended meanwhile wait for the next frame.
    bool outer = !updating_;
    updating_ = true;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed) continue;
        Node* target = entries_[i].target;
        if (!target->isActive() || pausedTargets_.count(target)) continue;
        Action* action = entries_[i].action;
        // Keep both alive through call-backs that stop the action or destroy the node.
        action->retain();
        target->retain();
        action->step(dt);
        if (!entries_[i].removed && action->isDone()) removeAt(i, true);
        target->release();
        action->release();
    }
    if (outer) {
        updating_ = false;
        compact();
    }
}

}  // namespace platform
