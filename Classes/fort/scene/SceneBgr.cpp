/*
 * Builds the map's ground from a grid of picture pieces and starts decoding those in view. init
 * creates the node, fills the piece table column by column and hangs the node on the world layer.
 * decodeShown then uses the node's current transform to find the pieces that meet the window, so
 * it is of use only after init and once the camera stands where the first frame will show it. A
 * piece that could not be made stays null in the table and is passed over.
 */
#include "fort/scene/SceneBgr.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/textures/PixelFormat.h"
#include "engine/textures/ScopedPixelFormat.h"
#include "engine/textures/Texture.h"
#include "fort/scene/GroundPiece.h"
#include "fort/scene/PlayerScene.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/world/WorldSceneNode.h"

namespace fort {

namespace {

constexpr float kBackgroundScale = 2.0f;

// The sheet is added before its frame is asked for by name. Row 0 gets y = (4 - 1 - 0) * 512 =
// 1536 and row 3 gets 0, in the node's units before scaling.
GroundPiece* addPiece(engine::Node& parent, int column, int row) {
    const std::string place = std::to_string(column) + "_" + std::to_string(row);
    lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
    images.addSpriteFrames("bgr_" + place);
    // Rows count from the picture's top; the node's y runs upward.
    const engine::Vec2 origin(static_cast<float>(column) * SceneBgr::kPieceSide,
                              static_cast<float>(SceneBgr::kRows - 1 - row) * SceneBgr::kPieceSide);
    GroundPiece* const piece = GroundPiece::create(images.getFrame("magic_bgr_" + place), origin);
    if (!piece) {
        engine::logWarning("map scene: no ground piece magic_bgr_%s; the ground has a hole there", place.c_str());
        return nullptr;
    }
    parent.addChild(piece, 0);
    return piece;
}

}  // namespace

void SceneBgr::decodeShown() const {
    if (!m_node) {
        return;
    }
    const engine::Director& director = engine::Director::instance();
    const engine::Size window = director.windowSize();
    const engine::Vec2 corner = director.windowToDesign(engine::Vec2(0, 0));
    const engine::Vec2 across = director.windowToDesign(engine::Vec2(window.width, window.height));
    // The conversion may turn an axis round, so the smaller coordinate and the absolute difference
    // are taken to get a rectangle of positive size.
    const engine::Rect shown(std::min(corner.x, across.x), std::min(corner.y, across.y),
                             std::abs(across.x - corner.x), std::abs(across.y - corner.y));
    const engine::AffineTransform toDesign = m_node->nodeToWorldTransform();
    for (const GroundPiece* const piece : m_pieces) {
        if (piece && piece->texture() && toDesign.apply(piece->area()).intersects(shown)) {
            piece->texture()->decodeAhead();
        }
    }
}

void SceneBgr::init(PlayerScene& scene) {
    m_node = engine::Node::create();
    {
        // Loading a sheet sets its format as the default; the ground's must not stay.
        const engine::ScopedPixelFormat keep(engine::defaultPixelFormat());
        for (int column = 0; column < kColumns; ++column) {
            for (int row = 0; row < kRows; ++row) {
                // Must match the index used by piece(): column 2, row 1 is 2 * 4 + 1 = 9. A second
                // init overwrites every entry, so none is left pointing at the old node's
                // children.
                m_pieces[column * kRows + row] = addPiece(*m_node, column, row);
            }
        }
    }
    m_node->setScale(kBackgroundScale);
    m_node->setAnchorPoint(engine::Vec2(0, 0));
    // The world layer's margins: the background starts where its clamp does.
    const engine::Vec2 margin = scene.getWorldLayer()->margin();
    m_node->setPosition(-margin.x, -margin.y);
    scene.getWorldLayer()->addChild(m_node.get(), 0);
}

}  // namespace fort
