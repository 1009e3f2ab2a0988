/*
 * Looks up its parent when the key arrives, so it must be a direct child of a BaseScene; under
 * another parent the key is ignored.
 */
#include "shell/GeneralAndroiKeyHandleLayer.h"

#include "shell/BaseScene.h"

GeneralAndroiKeyHandleLayer* GeneralAndroiKeyHandleLayer::create() {
    return platform::createRef<GeneralAndroiKeyHandleLayer>();
}

void GeneralAndroiKeyHandleLayer::onAndroidBackmenuButton() {
    if (auto* scene = dynamic_cast<BaseScene*>(getParent())) scene->onHeaderBackNavigationButton(nullptr);
}
