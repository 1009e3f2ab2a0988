// A menu: a layer-like node that routes touches to its items. Normal mode highlights the
// item under the finger and activates it on release over it, swallowing the touch. Tap-only
// mode fires an item only for a touch that begins and ends on it without any move step of
// more than 10 units, with no highlight while down; a menu created tap-only lets the touch
// through to listeners below (a scroll view scrolls with it).
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/input/EventListenerTouch.h"
#include "platform/scene/Node.h"
#include "platform/ui/MenuItem.h"

namespace platform {

class Event;
class Touch;

class Menu : public Node {
public:
    /// The largest single move step (in x or in y) that still lets a tap-only touch fire.
    static constexpr float kTapMoveLimit = 10;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    /// A tap-only menu that does not swallow touches.
    static Menu* createTapOnly(std::initializer_list<MenuItem*> items = {});
    static Menu* createTapOnlyWithArray(const std::vector<MenuItem*>& items);

    Menu();
    bool init() override;
    virtual bool initWithArray(const std::vector<MenuItem*>& items, bool tapOnly);
    const char* getClassName() const override { return "Menu"; }

    /// Switches the mode; swallowing is left as it is (a normal menu switched to tap-only
    /// keeps swallowing the touches that begin on its items).
    void setTapOnly(bool tapOnly);
    bool isTapOnly() const { return tapOnly_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void addChild(Node* child, int localZOrder) override;
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;

    /// The enabled, visible item whose touch rectangle holds the world point, topmost first.
    MenuItem* getItemForLocation(const Vec2& worldPoint);

    /// Lays the items out in a column / row, centred on the menu's origin.
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    void onEnter() override;
    void onExit() override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

protected:
    enum class State { Waiting, TrackingTouch };
    void resetTracking();

    RefPtr<EventListenerTouchOneByOne> listener_;
    bool tapOnly_ = false;
    bool enabled_ = true;
    State state_ = State::Waiting;
    int trackedTouchId_ = -1;
    /// Normal mode: the item highlighted now. Tap-only mode: the item the touch began on.
    RefPtr<MenuItem> selectedItem_;
    bool tapCancelled_ = false;
};

}  // namespace platform
