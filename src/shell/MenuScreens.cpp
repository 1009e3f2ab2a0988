/*
 * Maps each screen kind to a factory and calls that factory anew on every request, so the menu can
 * open screens without including their classes.
 */
#include "shell/MenuScreens.h"

#include <map>

#include "platform/base/Log.h"

namespace {
std::map<MenuScreen, menu_screens::Factory>& factories() {
    // Built on first use, so registering works even during static initialisation.
    static std::map<MenuScreen, menu_screens::Factory> table;
    return table;
}
}  // namespace

void menu_screens::registerScreen(MenuScreen screen, Factory factory) { factories()[screen] = std::move(factory); }

platform::Scene* menu_screens::create(MenuScreen screen) {
    auto found = factories().find(screen);
    // Calling an empty std::function would throw, so one is treated like a missing entry.
    platform::Scene* scene = found != factories().end() && found->second ? found->second() : nullptr;
    if (!scene) platform::log("main menu: no screen registered for kind %d", static_cast<int>(screen));
    return scene;
}
