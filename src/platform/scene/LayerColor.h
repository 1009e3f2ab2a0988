// A layer filled with one colour: draws a rectangle of its content size in its displayed
// colour and opacity.
#pragma once

#include "platform/scene/Layer.h"

namespace platform {

class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);
    const char* getClassName() const override { return "LayerColor"; }

    void changeWidth(float width) { setContentSize(Size(width, contentSize_.height)); }
    void changeHeight(float height) { setContentSize(Size(contentSize_.width, height)); }
    void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;
};

}  // namespace platform
