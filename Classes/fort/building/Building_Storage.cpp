/*
 * Shows how full a storage is by swapping the frame of a picture laid over its body. init loads
 * the four frames, creates the fill picture with the lowest one and, after the base init, calls
 * onChgStoreRes to match it to the record. Later changes come in through onRefurbish, which takes
 * the same path: record, amount and capacity, level, frame. The frames are held by the building
 * until releaseFromScene, so a swap needs no lookup.
 */
#include "fort/building/Building_Storage.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "fort/building/BuildingScene.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingInfo.h"
#include "lumen/image/ImgMgr.h"

namespace fort {

namespace {

constexpr int kBodyZ = 10;
constexpr int kFillZ = 11;

}  // namespace

Building_Storage::Building_Storage(BuildingScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kStorage;
}

Building_Storage::~Building_Storage() = default;

void Building_Storage::init(int id, int x, int y) {
    m_look.create(*this, kBodyZ);
    lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
    for (int level = 0; level < static_cast<int>(m_fillFrames.size()); ++level) {
        char name[96];
        std::snprintf(name, sizeof name, "%s_2_%d", buildInfo->resName.c_str(), level);
        m_fillFrames[level] = images.getFrame(name);
        if (!m_fillFrames[level]) {
            engine::logWarning("fill frame \"%s\" is missing; that level shows the one before", name);
        }
    }
    // The fill picture starts from frame 0. Without that frame no picture is created, and later
    // level changes only update the number.
    if (m_fillFrames[0]) {
        engine::Sprite* const fill = engine::Sprite::createWithSpriteFrame(m_fillFrames[0].get());
        // The anchor at the middle of the lower edge fits the point that setLogicPos computes: the
        // body's middle, raised by the row's height offset.
        fill->setAnchorPoint({0.5f, 0});
        fill->setActionManager(getActionManager());
        m_fill.adopt(fill);
        m_fill.addTo(m_scene ? m_scene->getWorldLayer() : nullptr, kFillZ);
    }
    Building::init(id, x, y);
    // Must follow the loading of the frames, since it may switch to one of them at once.
    onChgStoreRes();
}

int Building_Storage::fillLevelOf(int stored, int capacity) {
    // Guards the division: a capacity of zero or less counts as empty.
    if (capacity <= 0) {
        return 0;
    }
    // The cast keeps the fraction, which integer division would cut to 0. A bound belongs to the
    // higher level: 500 of 2000 is 0.25 and gives level 1, 499 gives level 0. An amount above the
    // capacity stays at level 3.
    const double ratio = static_cast<double>(stored) / capacity;
    return ratio < 0.25 ? 0 : ratio < 0.5 ? 1 : ratio < 0.75 ? 2 : 3;
}

void Building_Storage::onChgStoreRes() {
    // Without a record or any capacity the last level stays on show.
    if (!record || (record->maxstoregold == 0 && record->maxstoreoil == 0)) {
        return;
    }
    // Gold is taken when it is above zero, otherwise the oil field, for the amount and the
    // capacity alike. With 1500 of 2000 gold the ratio is 0.75, which is level 3.
    const int stored = record->storegold > 0 ? record->storegold : record->storeoil;
    const int capacity = record->maxstoregold > 0 ? record->maxstoregold : record->maxstoreoil;
    const int level = fillLevelOf(stored, capacity);
    if (level == m_fillLevel) {
        return;
    }
    m_fillLevel = level;
    // The level is stored even if its frame is missing; the picture then keeps the frame it had.
    if (m_fill && m_fillFrames[level]) {
        m_fill.get()->setSpriteFrame(m_fillFrames[level].get());
    }
}

void Building_Storage::onRefurbish() {
    onChgStoreRes();
}

void Building_Storage::setLogicPos(int x, int y) {
    Building::setLogicPos(x, y);
    m_look.place(*this, x, y, m_preBuildingShown);
    m_fill.setVisible(!m_preBuildingShown && !isEmptyHP());
    engine::Vec2 point;
    countSceneBuildingPt(point, x, y);
    point.x += m_look.body.contentWidth() / 2;
    m_fill.setPosition({point.x, point.y + buildInfo->heightOff});
}

bool Building_Storage::countSceneBuildingPt(engine::Vec2& point, int x, int y) {
    return m_look.countSceneBuildingPt(point, x, y);
}

void Building_Storage::reorder(int z) {
    Building::reorder(z);
    m_look.reorder(z);
    m_fill.reorder(z + 1);
}

void Building_Storage::chgSelMode(bool selected) {
    Building::chgSelMode(selected);
    m_look.setSelected(selected);
    m_fill.setSelected(selected, true);
}

void Building_Storage::onBuildingEnd() {
    if (m_preBuildingShown) {
        m_look.shadow.setVisible(true);
        m_look.body.setVisible(true);
        m_fill.setVisible(true);
    }
    Building::onBuildingEnd();
}

void Building_Storage::setBeAttackMode() {
    if (m_hitAction) {
        return;
    }
    m_look.shadow.shake(*this);
    m_look.body.shake(*this);
    m_fill.shake(*this);
}

void Building_Storage::releaseFromScene() {
    m_look.removeFromScene(*this);
    m_fill.removeFromParent();
    for (auto& frame : m_fillFrames) {
        frame.reset();
    }
    Building::releaseFromScene();
}

}  // namespace fort
