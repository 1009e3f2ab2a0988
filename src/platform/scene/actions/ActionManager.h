// Runs the actions of every node: starts them, steps them once per frame in the order they
// were run, stops and drops them when done. A node's actions advance only while the node is
// running and not paused (and not paused here). Safe against actions and call-backs that run,
// stop or destroy other actions and nodes during the update.
#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace platform {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    /// Starts `action` on `target` (retained until it is done or stopped). An action already
    /// running is not started again.
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    /// Stops the first action of `target` with this tag.
    void removeActionByTag(int tag, Node* target);
    /// Stops every action of `target`.
    void removeAllActionsFromTarget(Node* target);
    /// Drops the actions of a node that is being destroyed, without touching it.
    void forgetTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    /// Steps every active action by `dt` seconds. Actions added during the update are first
    /// stepped on the next one.
    void update(float dt);

private:
    struct Entry {
        Action* action;  ///< retained
        Node* target;
        bool removed;
    };
    void removeAt(std::size_t index, bool callStop);
    void compact();

    std::vector<Entry> entries_;
    std::unordered_set<const Node*> pausedTargets_;
    bool updating_ = false;
};

}  // namespace platform
