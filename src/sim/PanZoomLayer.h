// A screen-sized layer that turns and scales about its middle: the base of the drive world.
// Every requested scale is clamped into [minimum, maximum].
#pragma once

#include "shell/BaseLayer.h"

class PanZoomLayer : public BaseLayer {
public:
    static PanZoomLayer* create();
    bool init() override;
    const char* getClassName() const override { return "PanZoomLayer"; }

    void setScale(float scale) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;

    void setMinScale(float scale) { minScale = scale; }
    void setMaxScale(float scale) { maxScale = scale; }
    float getMinScale() const { return minScale; }
    float getMaxScale() const { return maxScale; }
    float clampScale(float scale) const;

protected:
    float minScale = 0.5f;
    float maxScale = 20.0f;
};
