/*
 * Keeps the tutorial's place together with the pointers and the button lock that go with it. init
 * settles the starting step from the stored value and the state of the base. From then on refresh,
 * or advance through it, takes the old pointers down, stores the new pair and shows its table row.
 * Showing a row may call refresh again, so the pair on return can differ from the one asked for.
 */
#include "fort/guide/GuideMgr.h"

#include "engine/base/Log.h"
#include "engine/textures/SpriteFrame.h"
#include "fort/card/CardMgr.h"
#include "fort/guide/GuideRules.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "lumen/image/ImgMgr.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"

namespace fort {

namespace {

constexpr int kTipSize = 26;
constexpr int kTipWidth = 1000;
constexpr int kAlignLeft = 0;

// What the start knows of the own base and cards.
guide_rules::BaseFacts baseFacts() {
    const CardMgr& cards = CardMgr::getSingleton();
    const UserInfo& me = LogicInfo::getSingleton().m_myInfo;
    guide_rules::BaseFacts facts;
    if (!cards.m_heroCards.empty()) {
        const BagItemInfo& first = cards.m_heroCards.front();
        facts.hasHeroCard = true;
        facts.firstHeroLevel = first.curlevel;
        facts.firstHeroSkillLevel = first.skilllevel;
        facts.firstHeroSkillExp = first.skillexp;
    }
    facts.bagSize = static_cast<int>(cards.m_bag.size());
    facts.goldFull = me.gold == me.maxGold;
    facts.hasBuilding = [](int id) { return PlayerScene::getSingleton().findBuilding(id) != nullptr; };
    facts.workingCount = [](int kind) { return PlayerScene::getSingleton().findBuildingCompleteNums(kind); };
    return facts;
}

}  // namespace

GuideMgr& GuideMgr::getSingleton() {
    static GuideMgr* const manager = new GuideMgr();
    return *manager;
}

// ----- the button lock -----------------------------------------------------------

void GuideMgr::setActiveBtn(UIButton* button) {
    m_placeholder.reset();
    m_activeBtn = button;
}

UIButton* GuideMgr::activeBtn() const {
    UIButton* const button = m_activeBtn.get();
    // The placeholder skips the running check because it is never put on screen; otherwise
    // newActiveBtn would lock nothing.
    if (!button || (button != m_placeholder.get() && !button->isRunning())) {
        return nullptr;
    }
    return button;
}

UIButton* GuideMgr::pointedButton() const {
    UIButton* const button = m_pointedBtn.get();
    const bool shown = m_arrow && m_arrow->parent();
    return button && shown && button->isRunning() ? button : nullptr;
}

void GuideMgr::newActiveBtn() {
    // A frame without a picture: the placeholder is never shown.
    engine::SpriteFrame* const frame = engine::SpriteFrame::create(nullptr, engine::Rect(0, 0, 1, 1));
    UIButton* const placeholder = frame ? UIButton::create(frame, nullptr) : nullptr;
    setActiveBtn(placeholder);
    // Must follow setActiveBtn, which drops m_placeholder: the other way round the new button
    // would lose its owner and the weak lock would end with it.
    m_placeholder = placeholder;
}

// ----- start and moves -----------------------------------------------------------

void GuideMgr::makePointers() {
    if (!m_arrow) {
        m_arrow = UIImage::create(lumen::ImgMgr::getSingleton().getFrame("ui_guide_arrow"));
    }
    if (!m_tip) {
        m_tip = UIImgBMFont::create("", kTipSize, kTipWidth, kAlignLeft);
        if (m_tip) {
            m_tip->setString("测试！！！");
            m_tip->setPosition(0, 100);
        }
    }
}

void GuideMgr::init() {
    makePointers();
    LogicInfo& state = LogicInfo::getSingleton();
    const int stored = state.m_zyValue;
    // The corrections build on each other: an unknown step is replaced, interrupted work may move
    // that result back, and only then is it compared with the base to move on. The server is told
    // only of actual changes.
    step = guide_rules::validStep(stored);
    subStep = 0;
    if (step != stored) {
        engine::logWarning("tutorial: the stored step %d is not one of the tutorial's; starting at %d", stored, step);
        LogicInfo::setGuide(step);
    }
    const int resumed = guide_rules::interruptedStep(step, state.m_housingUsed);
    if (resumed != step) {
        step = resumed;
        LogicInfo::setGuide(step);
    }
    const int advanced = guide_rules::advancedStep(step, baseFacts());
    if (advanced != step) {
        step = advanced;
        LogicInfo::setGuide(step);
    }
}

void GuideMgr::detachPointers() {
    for (engine::Node* const pointer : {static_cast<engine::Node*>(m_arrow.get()), static_cast<engine::Node*>(m_tip.get())}) {
        if (pointer && pointer->parent()) {
            pointer->removeFromParent(false);
        }
    }
}

// The button lock stays as it was; a row shown next replaces it only when it points at a button or
// a building.
void GuideMgr::hidePointers() {
    detachPointers();
    PlayerScene::getSingleton().clearGuideSpr();
    m_pointedBuilding = 0;
    m_pointedBtn = nullptr;
}

// Unlike hidePointers, this leaves the tip text on screen.
void GuideMgr::hideArrow() {
    if (m_arrow && m_arrow->parent()) {
        m_arrow->removeFromParent(false);
    }
    PlayerScene::getSingleton().clearGuideSpr();
    m_pointedBuilding = 0;
    m_pointedBtn = nullptr;
}

void GuideMgr::refresh(int toStep, int toSubStep) {
    hidePointers();
    if (!PlayerScene::getSingleton().gameWorld) {
        return;
    }
    makePointers();
    if (m_arrow) {
        // One arrow serves all rows, and the deploy hint sets only its position, so a scale or
        // turn left from an earlier button would otherwise remain.
        m_arrow->setScale(1);
        m_arrow->setRotation(0);
    }
    // A move from sub-step 0 to 1 of the same step sends nothing.
    if (step != toStep) {
        step = toStep;
        LogicInfo::setGuide(toStep);
    }
    subStep = toSubStep;
    const guide_steps::Row* const row = guide_steps::find(step, subStep);
    const bool sideways = row && (row->kind == guide_steps::Kind::Sideways ||
                                  row->kind == guide_steps::Kind::GemsSideways ||
                                  row->kind == guide_steps::Kind::CloseSideways);
    if (row) {
        show(*row);
    }
    // A pair that fell back to another one has shown that one.
    if (isEquVal(toStep, toSubStep)) {
        // A deploy row without a card to point at calls refresh for sub-step 0 of its step. That
        // inner call has already handled the bobbing, so the outer one, whose pair no longer
        // matches, leaves the arrow alone.
        bob(sideways);
    }
}

std::optional<guide_steps::Move> GuideMgr::moveFrom(std::initializer_list<guide_steps::Move> moves) const {
    for (const guide_steps::Move& move : moves) {
        if (isAt(move.from)) {
            return move;
        }
    }
    return std::nullopt;
}

bool GuideMgr::advance(std::initializer_list<guide_steps::Move> moves) {
    // The move is picked before refresh changes the pair, so at most one is made even if it lands
    // where another one starts.
    const std::optional<guide_steps::Move> move = moveFrom(moves);
    if (move) {
        refresh(move->to);
    }
    return move.has_value();
}

void GuideMgr::moveUnshown(guide_steps::Pair to) {
    step = to.step;
    subStep = to.subStep;
    LogicInfo::setGuide(to.step);
}

void GuideMgr::reset() {
    detachPointers();  // the map scene's pointer goes with the scene
    m_pointedBuilding = 0;
    m_pointedBtn = nullptr;
    // This also lets go of any placeholder.
    setActiveBtn(nullptr);
    step = kFinished;
    subStep = 0;
}

}  // namespace fort
