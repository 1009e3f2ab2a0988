// A parent for many sprites of one texture (a sheet): they draw one after another from
// the same texture, so the frame's draw list stays a few batches.
#pragma once

#include <string>

#include "platform/scene/Node.h"
#include "platform/scene/Texture.h"

namespace platform {

class SpriteBatchNode : public Node {
public:
    /// None (with a log line) when the picture cannot be loaded, so callers can tell.
    static SpriteBatchNode* create(const std::string& fileName, unsigned capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture* texture, unsigned capacity = 29);

    SpriteBatchNode();
    bool initWithTexture(Texture* texture, unsigned capacity);
    const char* getClassName() const override { return "SpriteBatchNode"; }

    Texture* getTexture() const { return texture_.get(); }
    unsigned getCapacity() const { return capacity_; }

    using Node::addChild;
    /// Sprites of another texture still draw, but are logged: they break the batch.
    void addChild(Node* child, int localZOrder) override;

private:
    void checkChild(Node* child) const;
    RefPtr<Texture> texture_;
    unsigned capacity_ = 0;
};

}  // namespace platform
