#include "sim/PanZoomLayer.h"

#include <algorithm>

#include "platform/base/Ref.h"

PanZoomLayer* PanZoomLayer::create() { return platform::createRef<PanZoomLayer>(); }

bool PanZoomLayer::init() {
    if (!BaseLayer::init()) return false;
    setContentSize(platform::Size(visibleWidth, visibleHeight));
    // Positioned by its middle, so that scaling and turning keep the screen centre in place.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(platform::Vec2(0.5f, 0.5f));
    minScale = 0.5f;
    maxScale = 20.0f;
    return true;
}

float PanZoomLayer::clampScale(float scale) const { return std::clamp(scale, minScale, maxScale); }

void PanZoomLayer::setScale(float scale) { BaseLayer::setScale(clampScale(scale)); }
void PanZoomLayer::setScaleX(float scaleX) { BaseLayer::setScaleX(clampScale(scaleX)); }
void PanZoomLayer::setScaleY(float scaleY) { BaseLayer::setScaleY(clampScale(scaleY)); }
