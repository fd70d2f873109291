#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/textures/Texture.h"

namespace engine {

// A parent of sprites that all show one texture, so a device draws them in
// one batch. Children that are no sprites, or sprites of another texture, are
// refused with a logged check. The batch retains its texture.
class SpriteBatchNode : public Node {
public:
    // Null (logged) without a texture.
    static SpriteBatchNode* create(Texture* texture);
    // The image file through the texture cache; null (logged) when it cannot be loaded.
    static SpriteBatchNode* create(const std::string& fileName);

    using Node::init;
    bool init(Texture* texture);

    Texture* texture() const { return m_texture.get(); }
    // Children already added keep their own texture.
    void setTexture(Texture* texture) { m_texture = texture; }

    using Node::addChild;
    void addChild(Node* child, int z, int tag) override;

private:
    RefPtr<Texture> m_texture;
};

}  // namespace engine
