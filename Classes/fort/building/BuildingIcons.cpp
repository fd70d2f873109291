// What a building shows over itself: the collect icon of a producer, the
// status icons of barracks, laboratory and troop housing, the troop count
// and the small icon beside the countdown bar.
#include "fort/building/Building.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"
#include "fort/building/BuildingScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/MoneyRules.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/table/BuildingInfo.h"
#include "fort/table/MoneyCode.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/text/CheckedFormat.h"
#include "ui/UIImgBMFont.h"

namespace fort {

namespace {

// onProcIconEx shows icons only for a record in this state; any other state hides them.
constexpr int kRecordWorking = 2;
constexpr int kHarvestWaitSeconds = 30;
constexpr const char* kTrainIcon = "ui_img_train";

const char* collectIconName(bool grain, bool full) {
    if (grain) {
        return full ? "ui_img_oil_f" : "ui_img_oil";
    }
    return full ? "ui_img_gold_f" : "ui_img_gold";
}

// A new icon image anchored at its lower left corner; null (logged) when missing.
engine::Sprite* loadIcon(const std::string& name) {
    engine::Sprite* const icon = lumen::ImgMgr::getSingleton().loadImg(name);
    if (!icon) {
        engine::logWarning("icon \"%s\" is missing; none is shown", name.c_str());
        return nullptr;
    }
    icon->setAnchorPoint({0, 0});
    return icon;
}

void setIconFrame(engine::Sprite& icon, const std::string& name) {
    // A missing frame leaves the old picture in place, so the icon never goes blank.
    if (engine::SpriteFrame* const frame = lumen::ImgMgr::getSingleton().getFrame(name)) {
        icon.setSpriteFrame(frame);
    } else {
        engine::logWarning("icon frame \"%s\" is missing; the icon keeps its picture", name.c_str());
    }
}

}  // namespace

bool Building::hasNewRes() const {
    // While nothing is counted harvestSecs is -1 and fails the first test. The second matters for
    // slow producers: at 60 an hour a unit takes a minute, so 30 seconds alone are not enough.
    return harvestSecs >= kHarvestWaitSeconds && producedOver(harvestSecs, buildInfo->resourcePerHour) > 0;
}

int Building::countRes() const {
    return harvestAmount(harvestSecs, buildInfo->resourcePerHour, buildInfo->capacityOf(buildInfo->producesResource));
}

void Building::showResTitle() {
    LogicInfo& state = LogicInfo::getSingleton();
    if (state.isAttackMode()) {
        return;
    }
    // m_titleIcon is one sprite shared by the collect icon and the status icons of onProcIconEx.
    // The name and the full flag are stored with it so that later updates can tell whether the
    // picture has to change.
    if (!m_titleIcon) {
        const bool grain = buildInfo->producesResource == MoneyCode::Oil;
        const int amount = countRes();
        const bool full = grain ? state.isOilFull(amount) : state.isGoldFull(amount);
        m_titleIcon = loadIcon(collectIconName(grain, full));
        if (!m_titleIcon) {
            return;
        }
        m_titleIconName = collectIconName(grain, full);
        m_titleFull = full;
        if (engine::Node* const world = m_scene ? m_scene->getWorldLayer() : nullptr) {
            world->addChild(m_titleIcon.get(), kOverlayZ);
        }
    }
    // The icon has to be visible before onProcIconEx runs, because that method leaves a hidden
    // producer icon alone and would not refresh its full or plain picture. It may also hide the
    // icon again when the record is not working.
    m_titleIcon->setVisible(true);
    onProcIconEx();
    engine::Vec2 p;
    countSceneTilePt(p, m_logicX, m_logicY);
    // Centred over the footprint, 16 pixels above its top, the same spot setLogicPos uses. On 6
    // cells, 336 pixels wide, an 80-pixel icon starts 128 pixels in.
    m_titleIcon->setPosition(
        {p.x + (getWidth() - static_cast<int>(m_titleIcon->contentSize().width)) / 2, p.y + getHeight() + 16});
}

// Only hides the sprite; showResTitle reuses it, along with its stored name and full flag.
void Building::hideResTitle() {
    if (m_titleIcon) {
        m_titleIcon->setVisible(false);
    }
}

void Building::chgIconEx(const std::string& frameName) {
    if (LogicInfo::getSingleton().isAttackMode()) {
        return;
    }
    // Makes the shared icon on first use and afterwards only swaps its frame when the name
    // differs, so repeated calls with the same name cost no frame lookup.
    if (!m_titleIcon) {
        m_titleIcon = loadIcon(frameName);
        if (!m_titleIcon) {
            return;
        }
        m_titleIconName = frameName;
        if (engine::Node* const world = m_scene ? m_scene->getWorldLayer() : nullptr) {
            world->addChild(m_titleIcon.get(), kOverlayZ);
        }
    } else if (m_titleIconName != frameName) {
        setIconFrame(*m_titleIcon, frameName);
        // The name is stored even if the frame was missing, so the same missing frame is not
        // looked up and logged again on the next call.
        m_titleIconName = frameName;
    }
    m_titleIcon->setVisible(true);
    engine::Vec2 p;
    countSceneTilePt(p, m_logicX, m_logicY);
    m_titleIcon->setPosition(
        {p.x + (getWidth() - static_cast<int>(m_titleIcon->contentSize().width)) / 2, p.y + getHeight() + 16});
}

void Building::setIcon(const std::string& frameName) {
    if (frameName.empty()) {
        if (m_sideIcon) {
            m_sideIcon->setVisible(false);
        }
        return;
    }
    // An existing icon only changes its frame; its place was laid out when it was made.
    if (m_sideIcon) {
        m_sideIcon->setVisible(true);
        setIconFrame(*m_sideIcon, frameName);
        return;
    }
    m_sideIcon = loadIcon(frameName);
    if (!m_sideIcon) {
        return;
    }
    if (engine::Node* const world = m_scene ? m_scene->getWorldLayer() : nullptr) {
        world->addChild(m_sideIcon.get(), kOverlayZ);
    }
    // The new icon needs a full layout: setLogicPos scales and places it, and shifts the countdown
    // text and bar to the right to make room for it.
    setLogicPos(m_logicX, m_logicY);
}

// Brings the icon in line with the player state. Troop housing is handled first and returns, idle
// trainers may bring up an icon, and what follows only updates an icon that is already visible.
void Building::onProcIconEx() {
    // Away from home no icon is made: without one only a troop housing has
    // anything to do (it keeps its count hidden).
    const bool away = LogicInfo::getSingleton().isAttackMode();
    if (!record || (!m_titleIcon && !building_id::isTroopHousing(buildingId) && away)) {
        return;
    }
    if (record->state != kRecordWorking) {
        if (m_titleIcon) {
            m_titleIcon->setVisible(false);
            // Clearing the name makes the next chgIconEx set its frame afresh, whatever picture
            // the sprite still carries.
            m_titleIconName.clear();
        }
        return;
    }
    const int type = building_id::kindOf(buildingId);
    LogicInfo& state = LogicInfo::getSingleton();
    if (type == building_id::kTroopHousing) {
        if (!m_titleIcon) {
            chgIconEx("ui_img_null");
        }
        // Still null when chgIconEx refused because of attack mode, or when the picture could not
        // be loaded. The count is hidden then, as the header of this branch depends on the icon.
        if (!m_titleIcon) {
            if (m_troopLabel) {
                m_troopLabel->setVisible(false);
            }
            return;
        }
        const bool home = state.isNormalMode();
        m_titleIcon->setVisible(home);
        if (m_troopLabel) {
            m_troopLabel->setVisible(home);
        }
        int used = 0;
        int capacity = 0;
        state.getTroophousing(record->troophousingIndex, used, capacity);
        // The text is rebuilt only when a number differs from the last one shown. Both start at 0,
        // matching the "0/0" that init writes.
        if ((used != m_troopCount || capacity != m_troopCapacity) && m_troopLabel) {
            m_troopLabel->setString(lumen::formatText("%d/%d", used, capacity));
            // Red marks full housing: 40/40 is red, 39/40 is white again.
            m_troopLabel->setColor(used == capacity ? engine::Color3B{255, 0, 0} : engine::Color3B::white());
            m_troopCount = used;
            m_troopCapacity = capacity;
        }
        return;
    }
    // A barracks with an empty queue or a laboratory with nothing in work; for other kinds this is
    // false.
    const bool idleTrainer = (type == building_id::kBarracks && state.isEmptyBarrack(record->barrackIndex)) ||
                             (type == building_id::kLaboratory && state.isEmptyLabMS());
    // With no visible icon, only an idle trainer brings one up here. A producer's collect icon
    // waits for showResTitle.
    if (!m_titleIcon || !m_titleIcon->isVisible()) {
        if (idleTrainer) {
            chgIconEx(kTrainIcon);
        }
        return;
    }
    if (type == building_id::kGrainField || type == building_id::kGoldMine) {
        const bool grain = type == building_id::kGrainField;
        const int amount = countRes();
        const bool full = grain ? state.isOilFull(amount) : state.isGoldFull(amount);
        // The frame changes only when fullness flips, not with each unit produced.
        if (full != m_titleFull) {
            m_titleFull = full;
            m_titleIconName = collectIconName(grain, full);
            setIconFrame(*m_titleIcon, m_titleIconName);
        }
    } else if (type == building_id::kBarracks || type == building_id::kLaboratory) {
        if (idleTrainer) {
            if (m_titleIconName != kTrainIcon) {
                setIconFrame(*m_titleIcon, kTrainIcon);
                m_titleIconName = kTrainIcon;
            }
        } else {
            // Work has begun, so the icon goes. With the name cleared, the next idle spell passes
            // through chgIconEx and sets the training frame again.
            m_titleIcon->setVisible(false);
            m_titleIconName.clear();
        }
    }
}

}  // namespace fort
