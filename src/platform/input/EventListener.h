// The base of every input listener: its kind, whether it is enabled, and how the dispatcher
// orders it (bound to a node — scene-graph priority — or a fixed priority).
#pragma once

#include "platform/base/Ref.h"

namespace platform {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard };

    Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// True while a dispatcher holds it.
    bool isRegistered() const { return registered_; }
    /// The node it is bound to, or none for a fixed-priority listener.
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

}  // namespace platform
