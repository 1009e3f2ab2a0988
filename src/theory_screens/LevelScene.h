// The list of the fixed test sets of the class chosen in the main menu: one cell per set with
// its last result, a random-test button and a button that clears every stored result.
#pragma once

#include <vector>

#include "platform/ui/ScrollView.h"
#include "shell/BaseScene.h"

namespace platform {
class Menu;
class MenuItem;
class ScrollView;
}  // namespace platform

class LevelScene : public BaseScene, public platform::ScrollViewDelegate {
public:
    static LevelScene* create();
    const char* getClassName() const override { return "LevelScene"; }
    bool init() override;
    void onEnter() override;

    void handleAlertConfirmUI(int alertId, bool confirmed) override;
    void onHeaderBackNavigationButton(platform::Ref* sender) override;

    void reloadLevelList();
    /// `count` cells of the current class, not yet attached.
    std::vector<platform::MenuItem*> makeLevelItemInfoForLevel(int count);
    void Menu_Handler(platform::Ref* sender);
    void onBtnRandomTest(platform::Ref* sender);
    void onBtnClearResult(platform::Ref* sender);

    /// The number of sets the current class shows: 20, or 15 for class C of the 600 bank and
    /// for the 450 bank.
    int levelCount() const;
    platform::ScrollView* getListView() const { return listView_; }
    platform::Node* getListContent() const { return listContent_; }
    platform::Menu* getCellMenu() const { return cellMenu_; }

private:
    platform::ScrollView* listView_ = nullptr;
    platform::Node* listContent_ = nullptr;
    platform::Menu* cellMenu_ = nullptr;
};
