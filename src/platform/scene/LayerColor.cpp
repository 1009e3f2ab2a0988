/*
 * Builds a layer with a fill colour and a size and emits it as one quad. The shorter init forms
 * end in the three-argument one, which splits the colour into node colour and opacity, so later
 * changes to either reach draw through the displayed values.
 */
#include "platform/scene/LayerColor.h"

#include "platform/render/DrawList.h"
#include "platform/scene/Director.h"

namespace platform {

LayerColor* LayerColor::create() { return createRef<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) { return createRef<LayerColor>(color); }

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createRef<LayerColor>(color, width, height);
}

bool LayerColor::init() { return init(Color4B(0, 0, 0, 0)); }

bool LayerColor::init(const Color4B& color) {
    // The window size is read once, here; the layer does not follow later changes to it.
    Size win = Director::getInstance()->getWinSize();
    return init(color, win.width, win.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(color.rgb());
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(DrawList& list, const AffineTransform& nodeToWorld) {
    if (displayedOpacity_ == 0 || contentSize_.width <= 0 || contentSize_.height <= 0) return;
    const float w = contentSize_.width, h = contentSize_.height;
    // Corners are transformed one by one, so a rotated layer stays a rotated rectangle.
    const Vec2 corners[4] = {nodeToWorld.apply({0, 0}), nodeToWorld.apply({w, 0}), nodeToWorld.apply({w, h}),
                             nodeToWorld.apply({0, h})};
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    list.addQuad(nullptr, corners, uvs, Color4B(displayedColor_, displayedOpacity_));
}

}  // namespace platform
