// What a pair shows (the step table's kinds): the speech box, the arrow on
// a button, the map's pointer over a building, the battle's deploy and hold
// hints, and the check-in of the finished tutorial.
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "fort/building/Building.h"
#include "fort/guide/GuideMgr.h"
#include "fort/guide/GuideRules.h"
#include "fort/guide/GuideScreens.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/task/CheckInRules.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"

namespace fort {

namespace {

using guide_rules::ArrowParent;
using guide_steps::Before;
using guide_steps::Kind;
using guide_steps::Row;

constexpr int kHousing = 30101;
constexpr float kBob = 10;
constexpr float kBobSeconds = 0.3f;
const char* const kHoldTip = "#00FFFF#按住#FFFFFF#屏幕，可以持续放兵。";

PlayerScene& scene() {
    return PlayerScene::getSingleton();
}

// The node the arrow joins for a placement on that button; null when the
// button's form or cell is not there.
engine::Node* arrowParent(ArrowParent parent, UIButton& button) {
    switch (parent) {
        case ArrowParent::Button: return &button;
        case ArrowParent::ButtonParent: return button.parent();
        case ArrowParent::Cell: return button.parent() ? button.parent()->parent() : nullptr;
        case ArrowParent::Picture:
        case ArrowParent::BattleHud: break;
    }
    return nullptr;
}

engine::Rect rectOf(const engine::Node& node) {
    return engine::Rect(node.position(), node.contentSize());
}

}  // namespace

void GuideMgr::show(const Row& row) {
    GuideScreens* const screens = m_screens;
    switch (row.before) {
        case Before::CentreOnHousing:
            if (Building* const housing = scene().findBuilding(kHousing)) {
                scene().centerOfBuilding(housing);
            }
            break;
        case Before::ClearSelection:
            if (screens) {
                screens->clearSelection();
            }
            break;
        case Before::CentreOnTarget:
        case Before::Nothing:
            break;
    }
    switch (row.kind) {
        case Kind::Text:
            if (screens) {
                screens->openSpeechBox();
            }
            return;
        case Kind::Building:
            if (row.before == Before::CentreOnTarget) {
                if (Building* const building = scene().findBuilding(row.index)) {
                    scene().centerOfBuilding(building);
                }
            }
            pointAtBuilding(row.index, true);
            return;
        case Kind::Deploy:
            showDeploy(row);
            return;
        case Kind::Hold:
            showHold(row);
            return;
        case Kind::CheckIn:
            offerCheckIn();
            return;
        default:
            showArrow(row);
            return;
    }
}

void GuideMgr::pointAtBuilding(int id, bool centre) {
    Building* const building = scene().findBuilding(id);
    if (!building) {
        return;
    }
    newActiveBtn();
    scene().setGuideSpr(building, "ui_guide_arrow");
    m_pointedBuilding = id;
    if (centre) {
        scene().centerOfBuilding(building);
    }
}

void GuideMgr::showArrow(const Row& row) {
    if (!m_screens || !m_arrow) {
        return;
    }
    UIButton* const button = m_screens->button(row.target, row.index);
    if (!button) {
        return;  // not built yet: its screen shows the pair again when it is
    }
    const engine::Size arrowSize(static_cast<float>(m_arrow->getWidth()), static_cast<float>(m_arrow->getHeight()));
    engine::Node* parent = nullptr;
    engine::Rect anchor = rectOf(*button);
    if (row.kind == Kind::SkillMaterial) {
        parent = m_screens->skillUpPicture();
        if (parent) {
            anchor = rectOf(*parent);
        }
    }
    const guide_rules::ArrowPlacement placed = guide_rules::arrowPlacement(row.kind, anchor, arrowSize);
    if (placed.parent != ArrowParent::Picture) {
        parent = arrowParent(placed.parent, *button);
    }
    if (!parent) {
        return;
    }
    const float x = placed.keepX ? m_arrow->position().x : placed.position.x;
    m_arrow->setPosition(x, placed.position.y);
    m_arrow->setScaleX(placed.scaleX);
    m_arrow->setScaleY(placed.scaleY);
    m_arrow->setRotation(placed.rotation);
    parent->addChild(m_arrow.get(), 100);
    setActiveBtn(button);
    m_pointedBtn = button;
}

void GuideMgr::showDeploy(const Row& row) {
    engine::Vec2 card;
    engine::Node* const hud = m_screens ? m_screens->battleHud() : nullptr;
    // The soldiers' card stands behind the heroes': with no hero in the army
    // it is an earlier one (without this the speech box would come back for
    // ever).
    int index = row.index;
    while (hud && index >= 0 && !m_screens->deployCard(index, card)) {
        --index;
    }
    if (!hud || !m_arrow || index < 0) {
        // The deploy bar is not there yet: the step's speech box again.
        refresh(row.step, 0);
        return;
    }
    const guide_rules::ArrowPlacement placed = guide_rules::arrowPlacement(
        Kind::Deploy, engine::Rect(card, engine::Size()), engine::Size());
    m_arrow->setPosition(placed.position);
    hud->addChild(m_arrow.get(), 100);
}

void GuideMgr::showHold(const Row& row) {
    engine::Sprite* const finger = scene().setGuideSpr(
        engine::Vec2(static_cast<float>(row.tileX), static_cast<float>(row.tileY)), "ui_guide_finger");
    if (finger) {
        finger->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::ScaleTo::create(kBobSeconds, 0.9f), engine::DelayTime::create(1),
             engine::ScaleTo::create(kBobSeconds, 1.0f)})));
        finger->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(kBobSeconds, engine::Vec2(-10, -10)), engine::DelayTime::create(1),
             engine::MoveBy::create(kBobSeconds, engine::Vec2(10, 10))})));
    }
    engine::Node* const hud = m_screens ? m_screens->battleHud() : nullptr;
    if (hud && m_tip) {
        m_tip->setString(kHoldTip);
        m_tip->setPosition(static_cast<float>(row.tipX), static_cast<float>(row.tipY));
        hud->addChild(m_tip.get(), 100);
    }
}

void GuideMgr::offerCheckIn() {
    const LogicInfo& state = LogicInfo::getSingleton();
    // The day's bit is set when its gift is taken, not here: an offer that
    // never showed uses nothing up.
    if (m_screens && check_in::isOffered(state.m_checkInDays, state.m_checkInInfo)) {
        m_screens->openCheckIn();
    }
}

void GuideMgr::bob(bool sideways) {
    if (!m_arrow) {
        return;
    }
    const engine::Vec2 step = sideways ? engine::Vec2(kBob, 0) : engine::Vec2(0, kBob);
    m_arrow->stopAllActions();
    m_arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(kBobSeconds, step), engine::MoveBy::create(kBobSeconds, engine::Vec2() - step)})));
}

}  // namespace fort
