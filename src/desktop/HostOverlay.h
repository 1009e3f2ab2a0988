// The layer above the running scene where the desktop host shows its dialogs, indicator and
// toasts. It gets input before the scene: while a modal panel is up, no touch and no key
// reaches the scene (the back key goes to the panel instead).
#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Node.h"

namespace platform {
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
}  // namespace platform

namespace desktop {

class HostOverlay : public platform::Node {
public:
    static HostOverlay* create();
    bool init() override;
    const char* getClassName() const override { return "HostOverlay"; }
    void onEnter() override;
    void onExit() override;

    /// Shows `panel` above the scene and above earlier panels. A modal panel keeps every
    /// touch and key from the scene while it is up; `onBack` runs when the back key is
    /// released during it.
    void showPanel(platform::Node* panel, bool modal, std::function<void()> onBack = {});
    /// Takes a panel down (it is removed and cleaned up); unknown panels are ignored.
    void hidePanel(platform::Node* panel);
    /// True while any modal panel is up.
    bool isBlocking() const;
    /// Follows the visible area (the design resolution may change at start-up).
    void fitToVisibleArea();

private:
    struct Panel {
        platform::RefPtr<platform::Node> node;
        bool modal;
        std::function<void()> onBack;
    };
    std::vector<Panel> panels_;
    platform::RefPtr<platform::EventListenerTouchOneByOne> touchBlocker_;
    platform::RefPtr<platform::EventListenerKeyboard> keyBlocker_;
};

}  // namespace desktop
