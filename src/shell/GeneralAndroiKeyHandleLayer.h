// A content-free layer that turns the back key into its scene's back operation.
#pragma once

#include "shell/BaseLayer.h"

class GeneralAndroiKeyHandleLayer : public BaseLayer {
public:
    static GeneralAndroiKeyHandleLayer* create();
    const char* getClassName() const override { return "GeneralAndroiKeyHandleLayer"; }
    void onAndroidBackmenuButton() override;
};
