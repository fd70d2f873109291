// The building base: set-up, overlays laid out for a position, depth, and
// the placing and moving states.
#include "fort/building/Building.h"

#include <cstdio>

#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"
#include "fort/building/BuildingScene.h"
#include "fort/effect/ParticleSystem.h"
#include "fort/effect/Progress2.h"
#include "fort/net/HttpClient.h"
#include "fort/object/SceneGrid.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/table/BuildingInfo.h"
#include "lumen/anim/AniObjMgr.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/text/CheckedFormat.h"
#include "lumen/text/ViewStringMgr.h"
#include "ui/UIImgBMFont.h"

namespace fort {

namespace {

constexpr int kSideIconShift = 65;
constexpr float kBounceSeconds = 0.08f;
// Starting depths, indexed by effect layer. reorder later moves the middle layer along with the
// building, while the other two keep theirs.
constexpr int kEffectNodeZ[BaseObj::kEffectLayers] = {4, 11, 10200};

// Loads an image anchored at its lower left corner; null (logged) when missing.
engine::Sprite* loadCornerImage(const std::string& name) {
    engine::Sprite* const sprite = lumen::ImgMgr::getSingleton().loadImg(name);
    if (!sprite) {
        engine::logWarning("building picture \"%s\" is missing; it is left out", name.c_str());
        return nullptr;
    }
    sprite->setAnchorPoint({0, 0});
    return sprite;
}

std::string numbered(const char* pattern, int n) {
    // The pattern must take exactly one int; snprintf cuts a result longer than 31 characters.
    char name[32];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

void addTo(engine::Node* layer, engine::Node* node, int z) {
    if (layer && node) {
        layer->addChild(node, z);
    }
}

void removeFrom(engine::Node* node) {
    // Accepts null and nodes that are already detached, so callers need no checks of their own.
    if (node && node->parent()) {
        node->removeFromParent(true);
    }
}

float widthOf(const engine::Node* node) {
    return node ? node->contentSize().width : 0.0f;
}

}  // namespace

// Creates the overlays without positions and leaves placing them to setLogicPos at the end. The id
// is stored first because the bar, the name and the layout depend on it. Any picture may fail to
// load, so every later use of these members has to allow for null.
void Building::init(int id, int x, int y) {
    buildingId = id;
    savedX = x;
    savedY = y;
    LogicInfo& state = LogicInfo::getSingleton();
    engine::Node* const world = m_scene ? m_scene->getWorldLayer() : nullptr;
    const bool battle = state.isAttackMode();
    // Walls have no ground tile, and a trap gets none in battle, where the tile would mark its
    // place.
    if (kind != kWall && !(kind == kTrap && battle)) {
        // The tile picture is named by width in tiles: 6 cells load "tile3".
        m_tileSprite = loadCornerImage(numbered("tile%d", m_logicWidth / 2));
        if (m_tileSprite && m_scene) {
            m_scene->addTile(m_tileSprite.get());
        }
    }
    // In battle both countdown members stay null, and code that touches them must check.
    if (!battle) {
        m_timeLabel = lumen::MapFont2::create("", 300, 0);
        addTo(world, m_timeLabel.get(), kOverlayZ);
        m_timeBar = Progress2::create("ui_img_pro_org1", "ui_img_pro_bk", engine::Rect{{5, 0}, {1, 21}});
        if (m_timeBar) {
            m_timeBar->setProgress(0.5f);
        }
        addTo(world, m_timeBar.get(), kOverlayZ);
    }
    m_buildingHpBar = Progress2::create("ui_img_pro_org", "ui_img_pro_bk", engine::Rect{{5, 0}, {1, 22}});
    if (m_buildingHpBar) {
        const int maxHp = fixMaxHP();
        // A building can enter a battle already damaged; its bar then shows at once with the right
        // fraction. Otherwise it stays hidden until chgHP reveals it.
        const bool damaged = battle && building_id::isDestructible(buildingId) && m_hp < maxHp;
        m_buildingHpBar->setVisible(damaged);
        if (damaged && maxHp > 0) {
            m_buildingHpBar->setProgress(static_cast<float>(m_hp) / maxHp);
        }
        addTo(world, m_buildingHpBar.get(), kOverlayZ);
    }
    // The "buildname" text is a format that receives the row's name first and the level second, so
    // its placeholders must keep that order.
    const std::string name = lumen::formatText(lumen::ViewStringMgr::getSingleton().getValue("buildname"),
                                               buildInfo->name, building_id::levelOf(buildingId));
    UIImgBMFont* const nameLabel = UIImgBMFont::create("", 36, 400, 1);
    if (nameLabel) {
        nameLabel->setString(name);
        nameLabel->setAnchorPoint({0, 0});
        nameLabel->setVisible(false);
        addTo(world, nameLabel, kOverlayZ);
    }
    m_nameLabel = nameLabel;
    m_troopLabel = UIImgBMFont::create("", 24, 400, 1);
    if (m_troopLabel) {
        m_troopLabel->setString(lumen::formatText("%d/%d", m_troopCount, m_troopCapacity));
        m_troopLabel->setAnchorPoint({0, 0});
        m_troopLabel->setVisible(false);
        addTo(world, m_troopLabel.get(), kOverlayZ);
    }
    for (int layer = 0; layer < kEffectLayers; ++layer) {
        engine::Node* const node = engine::Node::create();
        node->setAnchorPoint({0.5f, 0.5f});
        setEffectNode(layer, node);
        addTo(world, node, kEffectNodeZ[layer]);
    }
    // The countdown text is set before the layout, because setLogicPos centres the label by its
    // width.
    onUpdateTime();
    setLogicPos(x, y);
}

bool Building::countSceneTilePt(engine::Vec2& point, int x, int y) const {
    // Starts from the largest corner's cell and goes left by half of the remaining width. With
    // cells of 56 pixels and a width of 6 that is (336 - 56) / 2 = 140 pixels; a single cell needs
    // no shift.
    point = {countSceneX(x, y) - (kCellSceneWidth * m_logicWidth - kCellSceneWidth) / 2.0f, countSceneY(x, y)};
    return true;
}

// The overlays are laid out from the arguments first. Then the base class takes over the position,
// and only after that do the placement test, the effect nodes and the depth follow, since they
// read the stored position and centre.
void Building::setLogicPos(int x, int y) {
    engine::Vec2 p;
    countSceneTilePt(p, x, y);
    const int w = getWidth();
    const int h = getHeight();
    // With a side icon, the countdown text and bar move right so that icon and bar together look
    // centred.
    const float sideShift = m_sideIcon ? kSideIconShift : 0;
    // The difference is cut to an integer before halving, so offsets stay on whole pixels: a
    // footprint of 336 and a node of 101 give 235 / 2 = 117.
    const auto centred = [&](const engine::Node* node) { return p.x + static_cast<int>(w - widthOf(node)) / 2; };
    for (engine::Node* const corner : {static_cast<engine::Node*>(m_tileSprite.get()),
                                       static_cast<engine::Node*>(blockTile), static_cast<engine::Node*>(m_ruins.get())}) {
        if (corner) {
            corner->setPosition(p);
        }
    }
    if (m_timeLabel) {
        m_timeLabel->setPosition({centred(m_timeLabel.get()) + sideShift, p.y + h + 20});
    }
    if (m_timeBar) {
        m_timeBar->setPosition({centred(m_timeBar.get()) + sideShift, p.y + h});
        if (m_sideIcon) {
            m_sideIcon->setScale(0.9f);
            m_sideIcon->setPosition({centred(m_timeBar.get()) - 40, p.y + h - 8});
        }
    }
    if (m_titleIcon) {
        m_titleIcon->setPosition({centred(m_titleIcon.get()), p.y + h + 16});
    }
    if (m_fence) {
        m_fence->setPosition({centred(m_fence.get()), p.y});
    }
    if (m_buildingHpBar) {
        m_buildingHpBar->setPosition({centred(m_buildingHpBar.get()), p.y + h});
    }
    // 400 is the width both labels were created with, so the text box is centred, not the text. On
    // a 2-cell footprint, 112 pixels wide, it starts 144 pixels to the left.
    const float nameX = p.x + (w - 400) / 2;
    if (m_nameLabel) {
        // Troop housing has its name lower, at 24, leaving room for the troop count at 64.
        m_nameLabel->setPosition({nameX, p.y + h + (building_id::isTroopHousing(buildingId) ? 24 : 54)});
    }
    if (m_troopLabel) {
        m_troopLabel->setPosition({nameX, p.y + h + 64});
    }
    if (m_preBuilding) {
        m_preBuilding->setPosition({centred(m_preBuilding.get()), p.y});
    }
    if (lumen::AniObj* const marker = m_targetMarker.get()) {
        marker->setPosition({p.x + w / 2, p.y + h / 2});
    }

    BaseObj::setLogicPos(x, y);
    // Must follow the base call: buildTest reads m_logicX and m_logicY and would otherwise test
    // the previous spot.
    if (placeState == kNew || placeState == kMoving) {
        buildTest();
        if (m_scene) {
            m_scene->showArrow(x, y, m_logicWidth);
        }
    }
    const engine::Vec2 centre = countScenePt(m_centerPt.x, m_centerPt.y);
    for (const auto& node : m_effectNodes) {
        if (node) {
            node->setPosition(centre);
        }
    }
    reorderMe(false);
}

// With force the selection is ignored and the building gets its natural depth, which is how it can
// be sorted back among its neighbours while still selected.
void Building::reorderMe(bool force) {
    const int z = depthOf(m_centerPt);
    if (force) {
        reorder(z);
        return;
    }
    // A wall counts as selected when it belongs to the selected line, not only when it is the
    // current building.
    const bool selected = m_scene && (m_scene->getCurBuilding() == this || m_scene->isSelectWall_line(this));
    reorder(selected ? kSelectedZ : z);
}

void Building::reorder(int z) {
    engine::Node* const world = m_scene ? m_scene->getWorldLayer() : nullptr;
    if (!world) {
        return;
    }
    const auto move = [world](engine::Node* node, int depth) {
        // Only direct children of the world layer are moved, because reorderChild works on a
        // layer's own children. Null and detached nodes are passed over.
        if (node && node->parent() == world) {
            world->reorderChild(node, depth);
        }
    };
    move(m_preBuilding.get(), z);
    // Three steps above the building's depth keep the fence and the middle effects in front of its
    // picture.
    move(m_fence.get(), z + 3);
    move(m_effectNodes[kEffectMiddle].get(), z + 3);
}

void Building::chgState(int state) {
    placeState = state;
    // The start of a move is remembered here, and buildOK later compares the drop with it and
    // reports it. A new building keeps the position given to init.
    if (state == kMoving) {
        savedX = m_logicX;
        savedY = m_logicY;
    }
    if ((state == kNew || state == kMoving) && m_scene) {
        m_scene->showArrow(m_logicX, m_logicY, m_logicWidth);
    }
}

void Building::buildTest() {
    // The previous tile is hidden first, since getTileColor may hand back a different one or null.
    // The tiles belong to the scene, so the pointer is only borrowed.
    if (blockTile) {
        blockTile->setVisible(false);
    }
    if (!m_scene) {
        blockTile = nullptr;
        return;
    }
    const bool free = m_scene->canBuilding(m_logicX, m_logicY, m_logicWidth);
    // Only a new building has confirm buttons to carry along; a moving one skips this.
    if (placeState == kNew) {
        const engine::Vec2 centre = countScenePt(m_centerPt.x, m_centerPt.y);
        m_scene->setBuildUIPos(static_cast<int>(centre.x) + 28, static_cast<int>(centre.y) + getHeight(), !free);
    }
    blockTile = m_scene->getTileColor(free, m_logicWidth);
    if (blockTile) {
        engine::Vec2 p;
        countSceneTilePt(p, m_logicX, m_logicY);
        blockTile->setPosition(p);
        blockTile->setVisible(true);
    }
}

bool Building::canBuild() const {
    return m_scene && m_scene->canBuilding(m_logicX, m_logicY, m_logicWidth);
}

bool Building::buildOK() {
    chgSelMode(false);
    // canBuild is false without a scene, so m_scene can be used unchecked from here on.
    if (!canBuild()) {
        return false;
    }
    // Both this test and the next read placeState, so they have to come before chgState(kPlaced).
    // The countdown starts only once the scene has finished loading.
    if (placeState == kNew && m_scene->isLoaded()) {
        const int seconds = buildInfo->buildSeconds();
        setTime(seconds, seconds, false);
    }
    // Dropping a building where it was picked up sends nothing. From (10, 10) to (12, 10) the call
    // is move(10, 10, 12, 10).
    if (placeState == kMoving && (m_logicX != savedX || m_logicY != savedY)) {
        HttpClient::getSingleton().move(savedX, savedY, m_logicX, m_logicY);
        if (building_id::isTroopHousing(buildingId)) {
            m_scene->onTroophousingMov(this);
        }
    }
    settleHere();
    chgState(kPlaced);
    return true;
}

void Building::settleHere() {
    // Dropping the pointer as well as hiding the tile makes canBuildEx true again.
    if (blockTile) {
        blockTile->setVisible(false);
        blockTile = nullptr;
    }
    // A building may have no record, and then only the object knows its position.
    if (record) {
        record->x = m_logicX;
        record->y = m_logicY;
    }
}

void Building::chgSelMode(bool selected) {
    if (m_nameLabel) {
        m_nameLabel->setVisible(selected);
    }
}

engine::Action* Building::setUpDownAction(engine::Sprite* sprite, bool centred) {
    if (!sprite) {
        return nullptr;
    }
    const engine::Vec2 at = sprite->position();
    engine::Vec2 raised{at.x, at.y + 3};
    // A sprite anchored at its left edge grows to the right only. Moving it left by 5% of its
    // width during the 10% growth keeps the middle still: 100 pixels gain 10 and shift 5.
    if (!centred) {
        raised.x -= sprite->contentSize().width * 0.05f;
    }
    const float scale = sprite->scaleX();
    // The move and the scaling run side by side, 0.08 s out and 0.08 s back, and both end at the
    // values read above.
    return sprite->runAction(engine::Spawn::create(
        engine::Sequence::create(engine::MoveTo::create(kBounceSeconds, raised), engine::MoveTo::create(kBounceSeconds, at)),
        engine::Sequence::create(engine::ScaleTo::create(kBounceSeconds, scale * 1.1f),
                                 engine::ScaleTo::create(kBounceSeconds, scale))));
}

// Each picture is taken off its parent before its handle is reset, because the parent holds a
// reference too and would keep showing it. The base class finishes last.
void Building::releaseFromScene() {
    releaseProjectile2();
    for (engine::RefPtr<ParticleSystem>* const held : {&m_goldBurst, &m_oilBurst}) {
        if (ParticleSystem* const burst = held->get()) {
            burst->clear();  // its particles leave the effect layer now
            removeFrom(burst);
        }
        held->reset();
    }
    removeFrom(m_nameLabel.get());
    m_nameLabel.reset();
    removeFrom(m_timeLabel.get());
    m_timeLabel.reset();
    removeFrom(m_timeBar.get());
    m_timeBar.reset();
    removeFrom(m_buildingHpBar.get());
    m_buildingHpBar.reset();
    removeFrom(m_troopLabel.get());
    m_troopLabel.reset();
    for (engine::RefPtr<engine::Sprite>* const held : {&m_titleIcon, &m_fence, &m_ruins, &m_preBuilding, &m_sideIcon}) {
        removeFrom(held->get());
        held->reset();
    }
    // The tile was handed over through addTile, so it goes back through removeTile and not through
    // removeFrom.
    if (m_tileSprite && m_scene) {
        m_scene->removeTile(m_tileSprite.get());
    }
    m_tileSprite.reset();
    // The red tile is the scene's own, so it is hidden and forgotten here, not detached.
    if (blockTile) {
        blockTile->setVisible(false);
        blockTile = nullptr;
    }
    removeEffectNodes();
    BaseObj::releaseFromScene();
}

}  // namespace fort
