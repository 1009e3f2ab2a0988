// The base of every screen: the navigation bar, its colours by mode, fade transitions,
// delayed calls and the delivery of the host's alert answers.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/Scene.h"

namespace platform {
class Label;
class LayerColor;
class Menu;
class Ref;
}  // namespace platform

class BaseScene : public platform::Scene {
public:
    BaseScene();
    bool init() override;
    const char* getClassName() const override { return "BaseScene"; }

    virtual void handleAlertConfirmUI(int alertId, bool confirmed);
    virtual void onHeaderBackNavigationButton(platform::Ref* sender);

    /// Builds the bar; returns "navmenu123" when `withBackButton`, otherwise none.
    platform::Menu* setupNavigationBar(const std::string& title, bool withBackButton);
    platform::Label* getNavigationTitleLabel() const;
    platform::Menu* getNavigationMenu() const;
    platform::LayerColor* getBgLayerNavigationBar() const;
    void updateNavibutonTitle(const std::string& text);
    void updateDarkModeColor();

    void pushToNewScene(platform::Scene* scene);
    void replaceToNewScene(platform::Scene* scene);
    void popScene();
    bool isSmallRatioDevice() const;
    void performActionAfterDelay(const std::function<void()>& callable, float seconds);

    void didReceiveAlertConfirmUI(int alertId, bool confirmed);
    void willBroadCastHandleAlert();

    float getNavigationBarHeight() const { return navigationBarHeight; }

protected:
    float navigationBarHeight = 90;
    int pendingAlertId = 0;
    bool pendingAlertConfirmed = false;
    float visibleHeight = 0, visibleWidth = 0;
    float halfHeight = 0, halfWidth = 0;
};
