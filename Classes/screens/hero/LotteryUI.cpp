// The card draw. Positions are relative to the dialog's origin, where an
// 840 x 607 panel is centred.

#include "screens/hero/LotteryUI.h"

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "fort/card/CardMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/hero/HeroLook.h"
#include "screens/hero/HeroScreens.h"
#include "screens/hero/LotteryRules.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

namespace steps = fort::guide_steps::heroes;

using hero_screens::addText;
using hero_screens::at;
using hero_screens::cards;
using hero_screens::frameOf;
using hero_screens::setShown;
using lumen::MapFont2;

// Left edges of the three draw buttons. Prices, badges, counts and result cards are all offset
// from them, so a button and its card move together.
constexpr float kButtonX[LotteryUI::kDraws] = {40, 300, 560};
// Shared by both animations: the 18 waiting frames take 1.8 s a round, the 5 reveal frames 0.5 s.
constexpr float kFrameSeconds = 0.1f;
const engine::Vec2 kAnimAt(270, 100);
// The drawn cards stand over the draw buttons, under the money.
constexpr float kResultY = 250;
// A refused draw's line, under the title.
constexpr float kRefusalY = 505;

engine::Animation* animationOf(const char* prefix, int first, int last) {
    return engine::Animation::create(hero_screens::framesOf(prefix, first, last), kFrameSeconds);
}

}  // namespace

LotteryUI* LotteryUI::create() {
    return engine::createInitialized<LotteryUI>();
}

// Takes the dialog off the listeners, so that no notification is sent to it after it is gone.
LotteryUI::~LotteryUI() {
    fort::NotifyListenerMgr::getSingleton().removeListener(this);
}

bool LotteryUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    // Registered before the layout, so money changes and the answers to draws reach onNotify for
    // as long as the dialog lives.
    fort::NotifyListenerMgr::getSingleton().addListener(this);
    addLayout();
    showFX(hero_screens::centredOrigin(kPanelWidth, kPanelHeight));
    refresh();
    setMe_ModalForm();
    return true;
}

void LotteryUI::addLayout() {
    at(addThreeImage2(frameOf("ui_hero_lottery_back"), kPanelWidth, engine::Rect(45, 0, 13, 607), 0), 0, 0);
    at(addImage(frameOf("ui_lottery_title"), 1), 270, 545);
    at(addButton(frameOf("ui_btn_close"), this, &LotteryUI::menuCloseCallback, 6), 770, 540);
    at(addImage(frameOf("ui_hero_bottom_1"), 1), 300, 330);  // under the draws' picture
    addMoney();
    addDrawButtons();
    for (int i = 0; i < kDraws; ++i) {
        // Each card is centred 120 to the right of its button's left edge: at 160, 420 and 680.
        resultCards[static_cast<std::size_t>(i)] = addResultCard(engine::Vec2(kButtonX[i] + 120, kResultY));
    }
    drawAnim = at(addImage(frameOf("ui_lottery_fx_1_1"), 5), kAnimAt.x, kAnimAt.y);
    // The loop is started once and never stopped; showing and hiding the picture is all the later
    // code does with it.
    if (drawAnim && drawAnim->getSprite()) {
        drawAnim->getSprite()->runAction(
            engine::RepeatForever::create(engine::Animate::create(animationOf("ui_lottery_fx_1_", 1, 18))));
    }
    // Must start hidden: drawRuns reads this visibility, and a visible picture would make
    // startDraw ignore every press.
    setShown(drawAnim, false);
    // Stands in view from the opening on, until showResult hides it.
    revealImage = at(addImage(frameOf("ui_lottery_fx_2_0"), 5), kAnimAt.x, kAnimAt.y);
    refusalText = addText(*this, nullptr, "", 22, 600, MapFont2::kAlignCenter, 120, kRefusalY, 6);
    setShown(refusalText, false);
}

void LotteryUI::addMoney() {
    // The money's heights are counted down from the window's top, not from the panel's.
    const float top = hero_screens::windowSize().height;
    at(addThreeImage2(frameOf("ui_main_back_pro"), 150, engine::Rect(17, 0, 3, 35), 1), 80, top - 183);
    at(addImage(frameOf("ui_icon_gem"), 2), 50, top - 193);
    gemText = addText(*this, nullptr, "", 24, 130, MapFont2::kAlignRight, 85, top - 179);
    at(addThreeImage2(frameOf("ui_main_back_pro"), 150, engine::Rect(17, 0, 3, 35), 1), 280, top - 183);
    if (UIImage* const soul = at(addImage(frameOf("ui_main_img_hun"), 2), 250, top - 193)) {
        soul->setScale(0.8f);
    }
    soulText = addText(*this, nullptr, "", 24, 130, MapFont2::kAlignRight, 285, top - 179);
    showMoney();
}

void LotteryUI::addDrawButtons() {
    const char* const frames[kDraws] = {"ui_card_back11", "ui_card_back12", "ui_card_back13"};
    // Same order as the frames and the x positions: entry i draws kind i + 1.
    void (LotteryUI::*const presses[kDraws])(engine::Ref*) = {&LotteryUI::getCard1, &LotteryUI::getCard2,
                                                               &LotteryUI::getCard3};
    for (int i = 0; i < kDraws; ++i) {
        const std::size_t at_ = static_cast<std::size_t>(i);
        const float x = kButtonX[i];
        drawButtons[at_] = at(addButton(frameOf(frames[i]), this, presses[i], 1), x, 20);
        priceTexts[at_] = addText(*this, nullptr, "", 20, 100, MapFont2::kAlignCenter, x + 70, 40, 2);
        // The badge is stored and tested in one step; a missing picture leaves null, which
        // setShown also receives in refresh.
        if ((freeBadges[at_] = at(addImage(frameOf("ui_lottery_img_free"), 2), x + 150, 275))) {
            freeBadges[at_]->setScale(0.8f);
        }
        const int count = cards().m_cardnums[at_];
        countTexts[at_] = addText(*this, nullptr, lumen::formatText("%d次", count), 20, 100, MapFont2::kAlignCenter,
                                  x + 140, 282, 3);
    }
}

// Builds one drawn card on a sheet of its own, so that the whole card is shown or hidden through a
// single node. The portrait and name given here are samples that showCardOn replaces.
LotteryUI::ResultCard LotteryUI::addResultCard(engine::Vec2 centre) {
    ResultCard card;
    card.sheet = engine::Node::create();
    // Without a sheet the card keeps only null pointers.
    if (!card.sheet) {
        return card;
    }
    addChild(card.sheet, 4);
    card.halo = hero_screens::addSpinningHalo(*this, *card.sheet, centre, "ui_hero_fx2", 0);
    at(addImage(card.sheet, frameOf("ui_hero_bottom_1"), 1), centre.x - 120, centre.y - 150);
    card.portrait = at(addImage(card.sheet, frameOf("ui_hero_person_6"), 2), centre.x - 100, centre.y - 120);
    at(addImage(card.sheet, frameOf("ui_hero_name_back"), 3), centre.x - 80, centre.y - 185);
    card.name = addText(*this, card.sheet, "英雄名字", 24, 120, MapFont2::kAlignCenter, centre.x - 60, centre.y - 177);
    // Stays hidden until showCardOn has filled it.
    card.sheet->setVisible(false);
    return card;
}

// Writes the prices from the rules' table and keeps the free badges and the counts hidden. Array
// index i stands for draw kind i + 1.
void LotteryUI::refresh() {
    for (std::size_t i = 0; i < kDraws; ++i) {
        setShown(freeBadges[i], false);
        setShown(countTexts[i], false);
        const lottery_rules::DrawKind* const draw = lottery_rules::drawKind(static_cast<int>(i) + 1);
        hero_screens::setText(priceTexts[i], draw ? lumen::formatText("%d", draw->price) : std::string());
    }
}

// ----- drawing ---------------------------------------------------------------------

void LotteryUI::getCard1(engine::Ref*) {
    startDraw(1);
}

void LotteryUI::getCard2(engine::Ref*) {
    startDraw(2);
}

void LotteryUI::getCard3(engine::Ref*) {
    startDraw(3);
}

// The waiting picture's visibility is itself the record that a draw is under way: startDraw shows
// it, showResultFX and showRefusal hide it.
bool LotteryUI::drawRuns() const {
    return drawAnim && drawAnim->isVisible();
}

// Clears the last result, checks the money and, if it is enough, sends the request, takes the
// price and starts the waiting picture. The outcome comes later through onNotify.
void LotteryUI::startDraw(int kind) {
    // One draw at a time: a press while an answer is awaited is dropped before anything changes.
    if (drawRuns()) {
        return;
    }
    for (ResultCard& card : resultCards) {
        setShown(card.sheet, false);
    }
    setShown(refusalText, false);
    // Remembered for the answer, which does not name the kind: showResult uses it to place the
    // cards, showRefusal to find the money.
    drawKind = kind;
    const lottery_rules::DrawKind* const draw = lottery_rules::drawKind(kind);
    // An unknown kind has a null draw, but gate answers NoSuchDraw for it, so the Go case can use
    // the pointer.
    switch (lottery_rules::gate(kind, cards().m_hun, hero_screens::gems())) {
        case lottery_rules::Gate::TooLittleSoul:
            MsgUI_break::show(MsgUI_break::kNoSouls, "您没有足够的魂来点将，功勋需要靠更多的战斗获得。", nullptr,
                              MsgUI_break::kRetryNone);
            break;
        case lottery_rules::Gate::TooFewGems:
            MsgUI_break::show(MsgUI_break::kNoGems, "", nullptr, MsgUI_break::kRetryNone);
            break;
        case lottery_rules::Gate::NoSuchDraw:
            break;
        case lottery_rules::Gate::Go:
            fort::HttpClient::getSingleton().randomCard(draw->cardType);
            ++cards().m_drawsAwaited;
            // The price is taken at the press, not at the answer. Soul is lowered directly and so
            // has to be announced here; gems go through chgMoney, where kind 3 passes -430.
            if (draw->money == lottery_rules::Money::Soul) {
                cards().m_hun -= draw->price;
                fort::NotifyListenerMgr::getSingleton().onNotify(fort::NotifyId::MoneyChanged);
            } else {
                hero_screens::player().chgMoney(0, -draw->price);
            }
            // The buttons stay off until showResult or showRefusal turns them on again.
            enableDraws(false);
            setShown(drawAnim, true);
            break;
    }
    refresh();
}

void LotteryUI::enableDraws(bool enabled) {
    for (UIButton* const button : drawButtons) {
        if (button) {
            button->setEnabled(enabled);
        }
    }
}

// A drawn or refused card counts only while this dialog waits for one; at other times the answer
// is passed over. Money changes are shown at any time.
bool LotteryUI::onNotify(int id) {
    if (id == fort::NotifyId::MoneyChanged) {
        showMoney();
    } else if (id == fort::NotifyId::CardDrawn && drawRuns()) {
        showResultFX();
    } else if (id == fort::NotifyId::CardDrawRefused && drawRuns()) {
        showRefusal();
    }
    return true;
}

// Ends the wait without a card: the buttons come back, gems are returned, and the line under the
// title says so until the next press.
void LotteryUI::showRefusal() {
    setShown(drawAnim, false);
    enableDraws(true);
    const lottery_rules::DrawKind* const draw = lottery_rules::drawKind(drawKind);
    // Decides both the refund and the wording. An unknown kind counts as soul, so the null draw is
    // not used below.
    const bool gems = draw && draw->money == lottery_rules::Money::Gems;
    if (gems) {
        // The gems taken at the press come back; the soul is the server's
        // already, and the server's gems follow.
        hero_screens::player().chgMoney(0, draw->price);
    }
    hero_screens::setText(refusalText, hero_screens::viewText(gems ? "lottery_refused_gem" : "lottery_refused_soul"));
    setShown(refusalText, true);
    showMoney();
    // The press lifted the tutorial's lock: the draw is pointed at again.
    hero_screens::advanceTutorial({{steps::kDrawFirst, steps::kDrawFirst}});
}

void LotteryUI::showMoney() {
    hero_screens::setText(gemText, lumen::formatText("%d", hero_screens::gems()));
    hero_screens::setText(soulText, lumen::formatText("%d", cards().m_hun));
}

// Moves from the waiting picture to the short reveal, and from there to the cards.
void LotteryUI::showResultFX() {
    // Ends the wait, so a second answer during the reveal is not taken. The buttons are still off,
    // so no new draw can start either.
    setShown(drawAnim, false);
    // With no picture to play the reveal on, the cards are shown at once; the callback below would
    // never come.
    if (!revealImage || !revealImage->getSprite()) {
        showResult();
        return;
    }
    revealImage->setVisible(true);
    engine::Animation* const reveal = animationOf("ui_lottery_fx_2_", 1, 5);
    // Puts the picture's own frame back after the last one, so it is ready for the next reveal.
    reveal->setRestoreOriginalFrame(true);
    revealImage->getSprite()->runAction(
        engine::Sequence::create(engine::Animate::create(reveal), engine::CallFunc::create([this] { showResult(); })));
}

// Ends the reveal, frees the buttons and lays out the cards last drawn, placed by the kind that
// was pressed.
void LotteryUI::showResult() {
    setShown(revealImage, false);
    enableDraws(true);
    const std::array<int, fort::CardMgr::kDrawKinds>& drawn = cards().m_lastDrawnCards;
    // Kind 2 shows the first drawn id on the second card, over its own button; the other two stay
    // hidden since startDraw hid them.
    if (drawKind == 1 || drawKind == 2) {
        // A single draw turns the card over the button that was pressed.
        showCardOn(resultCards[static_cast<std::size_t>(drawKind - 1)], drawn[0]);
        hero_screens::advanceTutorial({{steps::kDrawFirst, steps::kDrawClose}});
    } else if (drawKind == 3) {
        // The triple draw fills all three places from left to right in the order the ids were
        // stored.
        for (std::size_t i = 0; i < kDraws; ++i) {
            showCardOn(resultCards[i], drawn[i]);
        }
    }
}

bool LotteryUI::showCardOn(ResultCard& card, int cardId) {
    const fort::CardInfo* const row = cards().getNode(cardId);
    // A card the catalogue does not know has no name or portrait to show, so its sheet stays
    // hidden and the other cards are not affected.
    if (!row) {
        engine::logInfo("card draw: card %d is not in the catalogue; it is not shown", cardId);
        return false;
    }
    // A draw can also bring material cards, which have pictures of their own chosen by the id.
    hero_screens::setFrame(card.portrait, hero_look::isHeroCard(cardId) ? hero_look::largePortrait(row)
                                                                        : hero_look::materialArt(cardId));
    hero_screens::setText(card.name, hero_look::nameOf(row));
    hero_screens::setFrame(card.halo, hero_look::qualityFrame(cardId));
    // Shown last, once the portrait, name and frame belong to the new card.
    setShown(card.sheet, true);
    return true;
}

// ----- opening and closing -----------------------------------------------------------

void LotteryUI::menuCloseCallback(engine::Ref*) {
    // The tutorial moves on at the press, without waiting for the slide to end.
    closeFX();
    hero_screens::advanceTutorial({{steps::kDrawClose, steps::kFeedText}});
}

// Comes down from the window's top edge to the target without moving sideways.
void LotteryUI::showFX(engine::Vec2 target) {
    dialog_slide::slideIn(*this, engine::Vec2(target.x, hero_screens::windowSize().height), target);
}

// Slides out below the window; only the callback at the end asks the host to take the dialog away.
void LotteryUI::closeFX() {
    dialog_slide::slideOut(*this, engine::Vec2(position().x, -hero_screens::windowSize().height), [this] { close(); });
}

void LotteryUI::close() {
    GameWorld::onCurrent(&GameWorld::hideLotteryUI);
}
