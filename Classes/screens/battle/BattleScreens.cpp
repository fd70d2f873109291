/*
 * Gives the battle screens their window size, unit pictures and slides. A picture is found by
 * building a frame name from a number that the id and card rules supply. The slides move a node
 * and leave what follows to the caller's callback.
 */
#include "screens/battle/BattleScreens.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Eases.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "fort/card/CardMgr.h"
#include "fort/unit/UnitIds.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/battle/AttackRules.h"

namespace battle_screens {

namespace {

constexpr float kSlideSeconds = 0.5f;

}  // namespace

float windowWidth() {
    // The cast through int drops the fraction: 1136.5 becomes 1136.
    return static_cast<float>(static_cast<int>(engine::Director::instance().visibleSize().width));
}

float windowHeight() {
    return static_cast<float>(static_cast<int>(engine::Director::instance().visibleSize().height));
}

int kindOf(int unitId) {
    return fort::unit_id::pictureNumber(unitId);
}

engine::SpriteFrame* heroPortrait(int kind) {
    if (engine::SpriteFrame* const own = frameOf(lumen::formatText("hero2_%d", kind))) {
        return own;
    }
    return frameOf("hero2_1");
}

engine::SpriteFrame* heroCardFrame(int heroUnitId) {
    const int icon = attack_rules::heroIconOf(fort::CardMgr::getSingleton().getCardIdBySoldier(heroUnitId));
    return icon < 0 ? nullptr : frameOf(lumen::formatText("heroicon_%d", icon));
}

void slideInFrom(engine::Node& node, float fromX, engine::Vec2 target) {
    // MoveTo starts from where the node stands, so the start point must be set before the action
    // runs.
    node.setPosition(fromX, node.position().y);
    node.runAction(engine::EaseBackOut::create(engine::MoveTo::create(kSlideSeconds, target)));
}

void slideOutTo(engine::Node& node, float x, std::function<void()> done) {
    // The node's present y is taken as the end y, so only x changes.
    engine::FiniteTimeAction* const move =
        engine::EaseBackIn::create(engine::MoveTo::create(kSlideSeconds, engine::Vec2(x, node.position().y)));
    if (!done) {
        node.runAction(move);
        return;
    }
    // The sequence holds done back until the move has ended.
    node.runAction(engine::Sequence::create(move, engine::CallFunc::create(std::move(done))));
}

}  // namespace battle_screens
