/*
 * Makes a node tied to one texture and checks each sprite against that texture before Node takes
 * it as a child. The creator for files loads the image and passes it to the creator for textures.
 */
#include "engine/sprites/SpriteBatchNode.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(Texture* texture) {
    if (!texture) {
        logWarning("batch node not made: no texture");
        return nullptr;
    }
    return createInitialized<SpriteBatchNode>(texture);
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& fileName) {
    Texture* texture = TextureCache::instance().addImage(fileName);
    if (!texture) {
        logWarning("batch node not made: image %s missing", fileName.c_str());
        return nullptr;
    }
    return create(texture);
}

bool SpriteBatchNode::init(Texture* texture) {
    if (!Node::init()) {
        return false;
    }
    m_texture = texture;
    return true;
}

void SpriteBatchNode::addChild(Node* child, int z, int tag) {
    // The cast gives null for a null child as well as for another kind of node, so the check below
    // asks for the child too. A null child passes both checks and goes on to Node::addChild.
    const auto* sprite = dynamic_cast<const Sprite*>(child);
    if (child && !sprite) {
        ENGINE_CHECK_FAILED("a batch node holds sprites only");
        return;
    }
    // Textures are compared as objects, not by their contents.
    if (sprite && sprite->texture() != m_texture.get()) {
        ENGINE_CHECK_FAILED("a sprite of another texture in a batch node");
        return;
    }
    Node::addChild(child, z, tag);
}

}  // namespace engine

