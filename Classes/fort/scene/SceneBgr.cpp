#include "fort/scene/SceneBgr.h"

#include "engine/scene/Node.h"
#include "engine/sprites/Sprite.h"
#include "fort/scene/PlayerScene.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/world/WorldSceneNode.h"

namespace fort {

namespace {

constexpr float kRightImageX = 2048;
constexpr float kBackgroundScale = 2.0f;

engine::Sprite* addImage(engine::Node& parent, const char* name, float x) {
    engine::Sprite* sprite = lumen::ImgMgr::getSingleton().loadImg(name);
    if (!sprite) {
        return nullptr;
    }
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setPosition(x, 0);
    parent.addChild(sprite, 0);
    return sprite;
}

}  // namespace

void SceneBgr::init(PlayerScene& scene) {
    m_node = engine::Node::create();
    m_left = addImage(*m_node, "magic_bgr_left", 0);
    m_right = addImage(*m_node, "magic_bgr_right", kRightImageX);
    m_node->setScale(kBackgroundScale);
    m_node->setAnchorPoint(engine::Vec2(0, 0));
    // The world layer's margins: the background starts where its clamp does.
    const engine::Vec2 margin = scene.getWorldLayer()->margin();
    m_node->setPosition(-margin.x, -margin.y);
    scene.getWorldLayer()->addChild(m_node.get(), 0);
}

}  // namespace fort
