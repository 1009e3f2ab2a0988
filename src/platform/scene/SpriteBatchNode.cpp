/*
 * Groups sprites under one texture and reports children that do not share it. A file name is
 * resolved through the texture cache, then creation continues as for a given texture. The capacity
 * is only stored and limits nothing here.
 */
#include "platform/scene/SpriteBatchNode.h"

#include "platform/base/Log.h"
#include "platform/scene/Sprite.h"

namespace platform {

SpriteBatchNode::SpriteBatchNode() = default;

SpriteBatchNode* SpriteBatchNode::create(const std::string& fileName, unsigned capacity) {
    Texture* texture = TextureCache::getInstance().addImage(fileName);
    if (!texture) {
        log("SpriteBatchNode: no texture \"%s\"", fileName.c_str());
        return nullptr;
    }
    return createWithTexture(texture, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture* texture, unsigned capacity) {
    return createRefWith<SpriteBatchNode>(
        [&](SpriteBatchNode* batch) { return batch->initWithTexture(texture, capacity); });
}

bool SpriteBatchNode::initWithTexture(Texture* texture, unsigned capacity) {
    if (!texture || !Node::init()) return false;
    texture_ = texture;
    capacity_ = capacity;
    return true;
}

void SpriteBatchNode::checkChild(Node* child) const {
    auto* sprite = dynamic_cast<Sprite*>(child);
    // Also logs a node that is not a sprite. The test runs only on adding, so a texture changed
    // later goes unnoticed.
    if (!sprite || sprite->getTexture() != texture_.get())
        log("SpriteBatchNode: child \"%s\" does not use the batch texture", child ? child->getName().c_str() : "");
}

void SpriteBatchNode::addChild(Node* child, int localZOrder) {
    if (!child) return;
    // The check only reports; the child is attached whatever it finds.
    checkChild(child);
    Node::addChild(child, localZOrder);
}

}  // namespace platform
