// What a listener is told along with a touch or key: the kind of event, the node the current
// listener is bound to, and a way to stop the event reaching the listeners after it.
#pragma once

namespace platform {

class Node;

class Event {
public:
    enum class Type { Touch, Keyboard };
    explicit Event(Type type) : type_(type) {}

    Type getType() const { return type_; }
    /// No listener after the current one receives this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    /// The node the listener being called is bound to (none for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

}  // namespace platform
