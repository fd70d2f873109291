// The card draw, the promotion, the skill re-roll and the skill upgrade:
// what each press sends and changes, and what the server's later messages
// set right.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "app/hero/HeroScreensFixture.h"
#include "engine/gui/TableView.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "screens/hero/HeroUI2.h"
#include "screens/hero/JingjieUI.h"
#include "screens/hero/LotteryUI.h"
#include "screens/hero/SkillCZUI.h"
#include "screens/hero/SkillUpUI.h"
#include "screens/hero/ViewCard.h"
#include "screens/hero/ViewSkillUp.h"
#include "shell/MsgUI_break.h"
#include "support/TouchDriver.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"

namespace {

using base_test::shows;

// Builds a server message as the listeners receive it: an object with its "cid" and the given
// fields. The cid is written first, so a field also named "cid" would replace it, and of two
// fields with the same key the later one stays.
Json::Value message(const std::string& cid, std::initializer_list<std::pair<const char*, Json::Value>> fields) {
    Json::Value value(Json::objectValue);
    value["cid"] = cid;
    for (const auto& [key, field] : fields) {
        value[key] = field;
    }
    return value;
}

// Hands the message straight to the listener manager, with no connection in between. Tests look at
// the screens directly after this call and wait only where an animation has to finish.
void deliver(const Json::Value& value) {
    fort::NetListenerMgr::getSingleton().onProc(value);
}

// Returns the raw label string, colour codes included, so expected texts carry marks such as
// "#00c8ff35#ffffff/50".
std::string text(const UIImgBMFont* widget) {
    return widget->getLabel()->getString();
}

class CardDialogsTest : public hero_test::HeroScreenTest {
protected:
    // The map is up before any test body runs; the windows and dialogs are then opened over it
    // through world().
    CardDialogsTest() { showMap(); }

    // Shows the hero window first, because there is nothing to select in until it exists, then
    // selects the card by its bag id. The reference holds only as long as the window stays open.
    HeroUI2& heroWindow(int selectBag) {
        world().showHeroUI2();
        world().heroUI2->selectBagId(selectBag);
        return *world().heroUI2.get();
    }
};

// ----- the card draw ---------------------------------------------------------------

class LotteryTest : public CardDialogsTest {
protected:
    // Opens the dialog over whatever soul and gems the test has set. The reference ends with
    // hideLotteryUI(), so tests that close the dialog call this again.
    LotteryUI& open() {
        world().showLotteryUI();
        EXPECT_TRUE(world().lotteryUI);
        return *world().lotteryUI.get();
    }
};

TEST_F(LotteryTest, ASoulDrawIsPaidSentAndRunsUntilTheCardArrives) {
    cards().m_hun = 50;
    LotteryUI& dialog = open();
    EXPECT_EQ(text(dialog.soulText), "50");
    EXPECT_FALSE(dialog.drawAnim->isVisible());
    EXPECT_TRUE(dialog.revealImage->isVisible());
    dialog.getCard1(nullptr);
    // The card type sent is the draw's number less one: the first draw asks for 0, the third for
    // 2.
    EXPECT_EQ(cardRequests(), (std::vector<std::string>{"ctrl=1&cardtype=0"}));
    // The price leaves the purse with the press, before any answer: 50 - 50 = 0. A refusal
    // therefore has to bring the real amount back.
    EXPECT_EQ(cards().m_hun, 0);
    EXPECT_EQ(text(dialog.soulText), "0");
    EXPECT_TRUE(dialog.drawAnim->isVisible());
    for (UIButton* const button : dialog.drawButtons) {
        EXPECT_FALSE(button->isEnabled());
    }
    dialog.getCard1(nullptr);  // a second press while it runs: nothing
    EXPECT_EQ(cardRequests().size(), 1u);

    // In a hero's card id the last digit is the colour and the digits before it are the hero:
    // 100052 is hero 10005 in colour 2, which gives the halo "ui_hero_fx2" and the portrait
    // "ui_hero_person_5" below.
    deliver(message("randomherocard", {{"bagid", 9}, {"cardid", 100052}, {"skill2", 2000100}, {"maxlevel", 20}}));
    EXPECT_FALSE(dialog.drawAnim->isVisible());
    EXPECT_FALSE(dialog.resultCards[0].sheet->isVisible());  // the reveal plays first
    wait(0.6f);
    EXPECT_FALSE(dialog.revealImage->isVisible());
    // The soul draw's card is the one over its own button, the left.
    EXPECT_TRUE(dialog.resultCards[0].sheet->isVisible());
    EXPECT_FALSE(dialog.resultCards[1].sheet->isVisible());
    EXPECT_EQ(text(dialog.resultCards[0].name), "赵云");
    EXPECT_EQ(frameOf(dialog.resultCards[0].halo), "ui_hero_fx2");
    EXPECT_EQ(frameOf(dialog.resultCards[0].portrait), "ui_hero_person_5");
    EXPECT_TRUE(dialog.drawButtons[0]->isEnabled());
    // The same message that feeds the dialog also puts the card into the bag.
    EXPECT_NE(cards().getBagItem(9), nullptr);
}

// Exactly the price of 430 gems is held, so the draw passes at the boundary and leaves 0.
TEST_F(LotteryTest, ATripleDrawShowsThreeCardsAndAMaterialShowsItsArt) {
    state().m_myInfo.gem = 430;
    LotteryUI& dialog = open();
    dialog.getCard3(nullptr);
    EXPECT_EQ(cardRequests(), (std::vector<std::string>{"ctrl=1&cardtype=2"}));
    EXPECT_EQ(state().m_myInfo.gem, 0);
    // All three cards come in one message, their keys numbered from 0, with a single maxlevel for
    // the lot. Card 200002 is a material: it has no second skill and shows "ui_hun_2" in place of
    // a hero portrait.
    deliver(message("randomherocard3", {{"bagid0", 5}, {"bagid1", 6}, {"bagid2", 7}, {"cardid0", 100013},
                                        {"cardid1", 200002}, {"cardid2", 100044}, {"skill2-0", 2000100},
                                        {"skill2-1", 0}, {"skill2-2", 2000200}, {"maxlevel", 20}}));
    wait(0.6f);
    for (const LotteryUI::ResultCard& card : dialog.resultCards) {
        EXPECT_TRUE(card.sheet->isVisible());
    }
    EXPECT_EQ(frameOf(dialog.resultCards[1].portrait), "ui_hun_2");
    EXPECT_EQ(frameOf(dialog.resultCards[2].halo), "ui_hero_fx4");
    // The next single draw shows its one card alone.
    state().m_myInfo.gem = 150;
    // The press itself hides the three old cards, before the answer is in. Without that, the two
    // outer ones would still stand beside the single card that comes next.
    dialog.getCard2(nullptr);
    for (const LotteryUI::ResultCard& card : dialog.resultCards) {
        EXPECT_FALSE(card.sheet->isVisible());
    }
    deliver(message("randomherocard", {{"bagid", 8}, {"cardid", 100052}, {"skill2", 2000100}, {"maxlevel", 20}}));
    wait(0.6f);
    // On the middle card, over the single gem draw's button.
    EXPECT_FALSE(dialog.resultCards[0].sheet->isVisible());
    EXPECT_TRUE(dialog.resultCards[1].sheet->isVisible());
    EXPECT_FALSE(dialog.resultCards[2].sheet->isVisible());
}

// Each row is one short of its price (49 of 50, 149 of 150, 429 of 430) while the other currency
// is plentiful, so a draw checked against the wrong purse would go ahead and fail the row.
TEST_F(LotteryTest, ADrawThatCannotBePaidOpensItsBoxAndTakesNothing) {
    struct Case {
        void (LotteryUI::*press)(engine::Ref*);
        int soul, gems;
        int box;
    };
    const Case cases[] = {{&LotteryUI::getCard1, 49, 9999, MsgUI_break::kNoSouls},
                          {&LotteryUI::getCard2, 9999, 149, MsgUI_break::kNoGems},
                          {&LotteryUI::getCard3, 9999, 429, MsgUI_break::kNoGems}};
    // One dialog serves all the rows. That works because a failed press leaves nothing running,
    // and the box is hidden at the end of each round so that the next one has to open its own.
    LotteryUI& dialog = open();
    for (const Case& c : cases) {
        cards().m_hun = c.soul;
        state().m_myInfo.gem = c.gems;
        (dialog.*c.press)(nullptr);
        ASSERT_TRUE(world().msgUI_break) << c.box;
        EXPECT_EQ(state().m_msgBoxType, c.box);
        EXPECT_EQ(cards().m_hun, c.soul);
        EXPECT_EQ(state().m_myInfo.gem, c.gems);
        EXPECT_FALSE(dialog.drawAnim->isVisible());
        world().hideMsgUI_break();
    }
    // Checked once after the loop: none of the three presses sent a request.
    EXPECT_TRUE(cardRequests().empty());
}

// There is no refusal message as such. The dialog takes the server's plain soul and gem totals,
// arriving while a draw is awaited, as the answer that no card is coming.
TEST_F(LotteryTest, ADrawTheServerRefusesGivesTheButtonsBackWithTheServersMoneyAndWhy) {
    struct Case {
        void (LotteryUI::*press)(engine::Ref*);
        int serverSoul, serverGems;
        const char* why;
    };
    // In each row the server holds less than the pressed draw costs (10 of 50 soul, 40 of 150
    // gems, 400 of 430 gems) but enough of the other currency, and the text must name the one that
    // is short.
    const Case cases[] = {{&LotteryUI::getCard1, 10, 500, "将魂不足，未能抽卡。"},
                          {&LotteryUI::getCard2, 100, 40, "钻石不足，未能抽卡。"},
                          {&LotteryUI::getCard3, 100, 400, "钻石不足，未能抽卡。"}};
    for (const Case& c : cases) {
        // The client believes it can pay: 100 soul and 500 gems cover every draw. The shortage is
        // known only to the server, so the press goes through locally.
        cards().m_hun = 100;
        state().m_myInfo.gem = 500;
        LotteryUI& dialog = open();
        tutorialAt(11, 20);
        (dialog.*c.press)(nullptr);
        EXPECT_FALSE(dialog.refusalText->isVisible());
        // What the server holds, as it answers a draw it cannot pay.
        deliver(message("hero2baseinfo", {{"hun", c.serverSoul}, {"totalexp", 0}}));
        deliver(message("usergem", {{"gem", c.serverGems}}));
        EXPECT_FALSE(dialog.drawAnim->isVisible());
        for (UIButton* const button : dialog.drawButtons) {
            EXPECT_TRUE(button->isEnabled());
        }
        EXPECT_TRUE(dialog.refusalText->isVisible());
        EXPECT_EQ(text(dialog.refusalText), c.why);
        // The server's totals replace the local ones outright; they are not added to what was left
        // after paying.
        EXPECT_EQ(text(dialog.soulText), std::to_string(c.serverSoul));
        EXPECT_EQ(text(dialog.gemText), std::to_string(c.serverGems));
        // The tutorial points at the first draw's button whichever of the three was refused.
        EXPECT_EQ(fort::GuideMgr::getSingleton().activeBtn(), dialog.drawButtons[0]) << "the draw pointed at again";
        // The next draw goes ahead; its cards come as ever.
        cards().m_hun = 100;
        state().m_myInfo.gem = 500;
        (dialog.*c.press)(nullptr);
        EXPECT_FALSE(dialog.refusalText->isVisible());
        EXPECT_TRUE(dialog.drawAnim->isVisible());
        // The row's second draw gets no answer before the dialog is hidden, so a draw is still
        // awaited when the loop ends. That is why the count is set to 0 by hand before the login
        // case.
        world().hideLotteryUI();
    }
    // A login's summary, no draw waiting, is no refusal.
    cards().m_drawsAwaited = 0;
    LotteryUI& dialog = open();
    deliver(message("hero2baseinfo", {{"hun", 5}}));
    EXPECT_FALSE(dialog.refusalText->isVisible());
}

// At step {11, 20} a result of either single draw leads to {11, 30}, while the triple draw leaves
// the step where it was.
TEST_F(LotteryTest, InTheTutorialASingleDrawsResultAndTheCloseMoveItOn) {
    struct Case {
        void (LotteryUI::*press)(engine::Ref*);
        std::pair<int, int> after;
    };
    const Case cases[] = {{&LotteryUI::getCard1, {11, 30}}, {&LotteryUI::getCard2, {11, 30}},
                          {&LotteryUI::getCard3, {11, 20}}};
    for (const Case& c : cases) {
        cards().m_hun = 50;
        state().m_myInfo.gem = 430;
        LotteryUI& dialog = open();
        tutorialAt(11, 20);
        (dialog.*c.press)(nullptr);
        // Every row is answered with the three-card message, even the single draws. The step
        // reached therefore depends on which button was pressed and not on the kind of answer.
        deliver(message("randomherocard3", {{"bagid0", 5}, {"bagid1", 6}, {"bagid2", 7}, {"cardid0", 100013},
                                            {"cardid1", 100012}, {"cardid2", 100044}}));
        wait(0.6f);
        EXPECT_EQ(tutorial(), c.after);
        world().hideLotteryUI();
    }
    LotteryUI& dialog = open();
    tutorialAt(11, 30);
    // The tutorial moves on with the press, but the dialog takes a moment to go, hence the wait
    // before checking that it is closed.
    dialog.menuCloseCallback(nullptr);
    EXPECT_EQ(tutorial(), (std::pair<int, int>{12, 0}));
    wait(0.6f);
    EXPECT_FALSE(world().lotteryUI);
}

// The draw belongs to the dialog that asked for it. A dialog opened afterwards must not reveal the
// late card as its own, yet the card has been paid for and must reach the bag.
TEST_F(LotteryTest, AnAnswerAfterTheDialogClosedIsNotShownButTheCardIsInTheBag) {
    cards().m_hun = 50;
    open().getCard1(nullptr);
    world().hideLotteryUI();
    LotteryUI& again = open();
    deliver(message("randomherocard", {{"bagid", 3}, {"cardid", 100011}}));
    wait(0.6f);
    EXPECT_FALSE(again.resultCards[1].sheet->isVisible());
    EXPECT_NE(cards().getBagItem(3), nullptr);
}

// ----- the promotion ---------------------------------------------------------------

TEST_F(CardDialogsTest, APromotionAtTheExactPriceRaisesTheCapInBothListsAndClosesAtOnce) {
    // Levels are stored from 0 and shown from 1: the stored 34 reads as 35, so this card stands at
    // its cap and can be promoted.
    const int bag = give(100033, 34, 35);  // colour 3 at its cap of 35: 900 soul
    HeroUI2& window = heroWindow(bag);
    ASSERT_TRUE(window.promotionButton->isVisible());
    // One soul short of the 900: the dialog still opens and shows the price, but its button is
    // disabled.
    cards().m_hun = 899;
    window.promotionButton->activate();
    ASSERT_TRUE(world().jingjieUI);
    JingjieUI& dialog = *world().jingjieUI.get();
    EXPECT_EQ(text(dialog.levelText), "等级:35/35+15");
    EXPECT_EQ(text(dialog.soulText), "899/900");
    EXPECT_EQ(text(dialog.heroNameText), "诸葛亮");
    EXPECT_FALSE(dialog.promoteButton->isEnabled());
    world().hideJingjieUI();

    cards().m_hun = 900;
    window.promotionButton->activate();
    world().jingjieUI->promoteButton->activate();
    // No wait here: the dialog is gone within the press itself, unlike the card draw, which takes
    // a moment to close.
    EXPECT_FALSE(world().jingjieUI);
    EXPECT_EQ(cardRequests(), (std::vector<std::string>{"ctrl=10&bagid=1"}));
    EXPECT_EQ(cards().m_hun, 0);
    // The card is held twice, once in the hero list and once in the bag. Both copies must get the
    // new cap of 35 + 15 = 50, or the screens reading them would disagree.
    EXPECT_EQ(card(bag).maxlevel, 50);
    EXPECT_EQ(cards().getBagItem(bag)->maxlevel, 50);
    // Level 35 is now below the cap of 50, so the window offers the upgrade in place of the
    // promotion.
    EXPECT_TRUE(window.upgradeButton->isVisible());
    EXPECT_EQ(text(window.levelText), "等级:#00c8ff35#ffffff/50");
}

// The price is checked again at the press. The button was enabled at 150 soul and knows nothing of
// the later drop to 100, so the handler is called directly and must stop by itself, disabling the
// button as it does.
TEST_F(CardDialogsTest, SoulSpentWhileTheDialogIsOpenPromotesNothing) {
    const int bag = give(100021, 19, 20);  // 150 soul
    HeroUI2& window = heroWindow(bag);
    cards().m_hun = 150;
    window.promotionButton->activate();
    cards().m_hun = 100;
    world().jingjieUI->pressJingjie(nullptr);
    EXPECT_TRUE(cardRequests().empty());
    EXPECT_EQ(cards().m_hun, 100);
    EXPECT_EQ(card(bag).maxlevel, 20);
    EXPECT_FALSE(world().jingjieUI->promoteButton->isEnabled());
}

// The screens do not wait for the server; its later messages set them right.
TEST_F(CardDialogsTest, APromotionTheServerRefusedIsUndoneByItsAnswer) {
    const int bag = give(100021, 19, 20);
    HeroUI2& window = heroWindow(bag);
    cards().m_hun = 150;
    window.promotionButton->activate();
    world().jingjieUI->promoteButton->activate();
    // The cap is raised locally as soon as the button is pressed. This must hold before the answer
    // is delivered, or the undoing below would prove nothing.
    ASSERT_EQ(card(bag).maxlevel, 35);
    // The server held less soul: it answers with what it holds.
    deliver(message("hero2baseinfo", {{"hun", 120}, {"totalexp", 0}}));
    // This message names the card by "id", where others use "bagid". It carries the card's true
    // state under the same bag id, so the entry already in the bag is overwritten.
    deliver(message("cardbaginfo", {{"id", bag}, {"heroid", 100021}, {"curlevel", 19}, {"maxlevel", 20},
                                    {"curhp", 2000}}));
    // The end message closes the card list; the window and both lists are checked after it.
    deliver(message("cardbaginfoend", {}));
    EXPECT_EQ(cards().m_hun, 120);
    EXPECT_EQ(cards().m_bag.size(), 1u) << "the card is replaced, not added again";
    EXPECT_EQ(card(bag).maxlevel, 20);
    EXPECT_EQ(cards().getBagItem(bag)->maxlevel, 20);
    EXPECT_TRUE(window.promotionButton->isVisible());
    EXPECT_EQ(text(window.levelText), "等级:#00c8ff20#ffffff/20");
}

// ----- the skill re-roll -------------------------------------------------------------

TEST_F(CardDialogsTest, AReRollIsPaidOnceAndWaitsForItsOwnAnswer) {
    const int bag = give(100021);
    // A skill id is the talent followed by two more digits: 2000100 belongs to talent 20001, and
    // 2000300 further down to 20003, whose icon is "ui_skill_20003".
    card(bag).skill2 = 2000100;
    HeroUI2& window = heroWindow(bag);
    window.pressSkill(nullptr);
    // 450 gems pay for two re-rolls at 200. After the first, 250 are left, so a second press that
    // does nothing is held back by the waiting and not by the price.
    state().m_myInfo.gem = 450;
    window.rerollButton->activate();
    ASSERT_TRUE(world().skillCZUI);
    SkillCZUI& dialog = *world().skillCZUI.get();
    EXPECT_EQ(text(dialog.skillName), "勇武1");  // talent 20001 at colour 1
    dialog.rerollButton->activate();
    EXPECT_EQ(cardRequests(), (std::vector<std::string>{"ctrl=6&bagid=1"}));
    EXPECT_EQ(state().m_myInfo.gem, 250);
    EXPECT_FALSE(dialog.rerollButton->isEnabled());
    // Closed while waiting and opened again: still waiting; a skill change
    // for another reason enables nothing.
    world().hideSkillCZUI();
    window.rerollButton->activate();
    SkillCZUI& again = *world().skillCZUI.get();
    // The waiting outlives the dialog: a newly opened one finds the re-roll still unanswered and
    // starts with its button disabled.
    EXPECT_FALSE(again.rerollButton->isEnabled());
    // This notification alone says that some card's skill changed. Only the server's
    // "bagcardskill" message counts as the answer to the re-roll.
    fort::NotifyListenerMgr::getSingleton().onNotify(fort::NotifyId::CardSkillChanged);
    EXPECT_FALSE(again.rerollButton->isEnabled());
    // Calls the handler directly, past the disabled button, to show that the press itself also
    // refuses while an answer is due.
    again.pressSkillCZ(nullptr);
    EXPECT_EQ(cardRequests().size(), 1u);
    EXPECT_EQ(state().m_myInfo.gem, 250);
    // The answer: the new skill shows, the button is offered again.
    deliver(message("bagcardskill", {{"bagid", bag}, {"skill", 2000300}}));
    EXPECT_TRUE(again.rerollButton->isEnabled());
    EXPECT_EQ(card(bag).skill2, 2000300);
    EXPECT_EQ(frameOf(again.skillIcon), "ui_skill_20003");
    // The hero window behind the dialog follows the new skill too.
    EXPECT_EQ(frameOf(window.talentIcon), "ui_skill_20003");
}

TEST_F(CardDialogsTest, AReRollWithoutTheGemsOpensTheShortageBoxAndSendsNothing) {
    const int bag = give(100021);
    HeroUI2& window = heroWindow(bag);
    // One gem below the price of 200.
    state().m_myInfo.gem = 199;
    window.pressSkillCZ(nullptr);
    SkillCZUI& dialog = *world().skillCZUI.get();
    EXPECT_EQ(text(dialog.skillName), "技能名字");  // no second skill: the placeholders stay
    EXPECT_EQ(frameOf(dialog.skillIcon), "ui_skill_icon1");
    dialog.rerollButton->activate();
    ASSERT_TRUE(world().msgUI_break);
    EXPECT_EQ(state().m_msgBoxType, MsgUI_break::kNoGems);
    EXPECT_TRUE(cardRequests().empty());
    EXPECT_EQ(state().m_myInfo.gem, 199);
    // Nothing was sent, so there is no answer to wait for and the button stays usable.
    EXPECT_TRUE(dialog.rerollButton->isEnabled());
    // The box's OK closes the re-roll and opens the shop.
    world().msgUI_break->menuOKCallback(nullptr);
    EXPECT_FALSE(world().skillCZUI);
}

// ----- the skill upgrade --------------------------------------------------------------

class SkillUpTest : public CardDialogsTest {
protected:
    // Bag ids are given out from 1 in the order of these calls: target 1, stationed 2, fed 3,
    // material 4, other 5. The requests expected below contain these numbers, so reordering the
    // calls changes them.
    SkillUpTest() {
        target = give(100021);             // colour 1: its skill needs 8, 16, 32, ...
        stationed = give(100031, 0, 20, 1);  // in a battle slot
        fed = give(100011);                // exp 10
        material = give(200002);           // exp 60
        other = give(100041);
    }

    // Goes the way a player does: hero window, its skill side, then the upgrade button, which
    // brings up both the dialog and the strip of materials.
    SkillUpUI& open() {
        HeroUI2& window = heroWindow(target);
        window.pressSkill(nullptr);
        window.skillUpButton->activate();
        EXPECT_TRUE(world().skillUpUI);
        EXPECT_TRUE(world().viewSkillUp);
        return *world().skillUpUI.get();
    }

    // The strip's button of a card, its cell built.
    UIButton* pickOf(int bagId) {
        ViewSkillUp& strip = *world().viewSkillUp.get();
        engine::TableView& table = *strip.tableView.get();
        const std::size_t row = strip.rowOf(bagId);
        // The table holds cells only for the part in view. Scrolling the row to the left edge gets
        // its cell built; otherwise cellAtIndex would return null and there would be no button to
        // press.
        table.setContentOffset(engine::Vec2(-table.cellOrigin(row).x, 0));
        engine::TableViewCell* const cell = table.cellAtIndex(row);
        return cell ? base_test::buttonsIn(*cell).front() : nullptr;
    }

    int target = 0, stationed = 0, fed = 0, material = 0, other = 0;
};

TEST_F(SkillUpTest, TheStripOffersEveryCardButTheStationedOneAndTheCardItself) {
    open();
    // Highest card id first: 200002, 100041, 100011. This is the bag's sorted order and not the
    // order in which the cards were given.
    EXPECT_EQ(world().viewSkillUp->rowBagIds, (std::vector<int>{material, other, fed}));
    for (UIButton* const slot : world().skillUpUI->slotButtons) {
        EXPECT_EQ(frameOf(slot), "ui_hero_up_btn_add");
    }
    SkillUpUI& dialog = *world().skillUpUI.get();
    EXPECT_EQ(text(dialog.levelText), "等级: 1 #00ffff→ 1");
    dialog.upgradeButton->activate();  // nothing chosen: nothing happens
    EXPECT_TRUE(cardRequests().empty());
}

TEST_F(SkillUpTest, ChosenMaterialsPreviewTheLevelAndTheUpgradeSpendsThem) {
    SkillUpUI& dialog = open();
    tutorialAt(12, 50);
    pickOf(material)->activate();
    // Choosing the first material is itself a tutorial step.
    EXPECT_EQ(tutorial(), (std::pair<int, int>{12, 60}));
    tutorialAt(12, 60);  // without the lock on the upgrade button: a second material
    pickOf(fed)->activate();
    EXPECT_EQ(dialog.materials.bagIds(), (std::vector<int>{material, fed}));
    // A material shows its own icon in the slot, a hero card the hero's picture.
    EXPECT_EQ(frameOf(dialog.slotButtons[0]), "ui_icon_hun2");
    EXPECT_EQ(frameOf(dialog.slotButtons[1]), "hero2_1");
    // 60 + 10: levels 0, 1 and 2 take 8, 16 and 32, 14 are left of 64.
    EXPECT_EQ(text(dialog.levelText), "等级: 1 #00ffff→ 4");
    EXPECT_EQ(text(dialog.expText), "0#00ffff→14#ffffff / 64");

    dialog.upgradeButton->activate();
    // bagid0 is the card being upgraded. The materials follow from bagid1 in the order they were
    // chosen, so 4 comes before 3.
    EXPECT_EQ(cardRequests(), (std::vector<std::string>{"ctrl=7&bagid0=1&bagid1=4&bagid2=3"}));
    EXPECT_EQ(tutorial(), (std::pair<int, int>{12, 70}));
    // Stored from 0, so 3 is the level 4 that the preview promised, with the same 14 left over.
    EXPECT_EQ(card(target).skilllevel, 3);
    EXPECT_EQ(card(target).skillexp, 14);
    EXPECT_EQ(cards().getBagItem(target)->skilllevel, 3);
    // The spent cards leave the bag at the press, without waiting for the server.
    EXPECT_EQ(cards().getBagItem(fed), nullptr);
    EXPECT_EQ(cards().getBagItem(material), nullptr);
    EXPECT_TRUE(dialog.materials.bagIds().empty());
    EXPECT_EQ(world().viewSkillUp->rowBagIds, (std::vector<int>{other}));
    // Five cards less the two spent: the target, the stationed one and the other.
    EXPECT_EQ(world().viewCard->rowBagIds.size(), 3u);
    EXPECT_EQ(world().heroUI2->selectedBagId, target) << "the selection follows the card through the sort";
    tutorialAt(12, 80);
    dialog.menuCloseCallback(nullptr);
    EXPECT_FALSE(world().skillUpUI);
    EXPECT_EQ(tutorial(), (std::pair<int, int>{12, 90}));
}

TEST_F(SkillUpTest, ASlotPressedTakesItsMaterialOutAndTheRestMoveUp) {
    SkillUpUI& dialog = open();
    for (const int bagId : {material, other, fed}) {
        pickOf(bagId)->activate();
    }
    // The handler tells the slot by the button passed to it. Taking out the second material moves
    // the third up, which leaves slot 3 showing the add sign again.
    dialog.pressSkillAdd(dialog.slotButtons[1]);
    EXPECT_EQ(dialog.materials.bagIds(), (std::vector<int>{material, fed}));
    EXPECT_EQ(frameOf(dialog.slotButtons[2]), "ui_hero_up_btn_add");
    dialog.pressSkillAdd(dialog.slotButtons[4]);  // an empty slot: nothing
    EXPECT_EQ(dialog.materials.bagIds().size(), 2u);
    // A chosen card tapped again in the strip is taken out.
    pickOf(material)->activate();
    EXPECT_EQ(dialog.materials.bagIds(), (std::vector<int>{fed}));
}

TEST_F(SkillUpTest, AMaterialThatLeftTheBagIsNotSentAndNotRemovedAgain) {
    SkillUpUI& dialog = open();
    pickOf(material)->activate();
    pickOf(fed)->activate();
    // The card is taken from the bag directly while the dialog still lists it as chosen, so the
    // upgrade has to check its picks against the bag before sending.
    cards().removeItem(material);  // gone under the dialog
    dialog.upgradeButton->activate();
    // The numbering closes up: the remaining card becomes bagid1. Its 10 points alone count; with
    // the lost card's 60 the level would have reached 3.
    EXPECT_EQ(cardRequests(), (std::vector<std::string>{"ctrl=7&bagid0=1&bagid1=3"}));
    EXPECT_EQ(card(target).skilllevel, 1);  // 10 of the card: level 0 takes 8
}

// A finger drags the material strip far (its first cells are reused), then
// taps a card: the card under the finger is the one chosen and fed.
TEST_F(SkillUpTest, AScrolledRecycledStripFeedsTheCardUnderTheFinger) {
    // Ten more cards make 15 in the bag. Without the target and the stationed one, 13 rows remain,
    // enough for the strip to scroll.
    for (int i = 0; i < 10; ++i) {
        give(200001);
    }
    SkillUpUI& dialog = open();
    ViewSkillUp& strip = *world().viewSkillUp.get();
    ASSERT_EQ(strip.rowBagIds.size(), 13u);
    engine::TableView& table = *strip.tableView.get();
    const engine::Vec2 start = table.convertToWorldSpace(engine::Vec2(700, 60));
    testing_support::TouchDriver finger;
    finger.press(start);
    // Moves the finger left in small steps, one per frame, so the table sees a drag and not a tap.
    for (int step = 0; step < 12; ++step) {
        finger.moveByPixels(-40, 0);
        wait(1.0f / 60);
    }
    finger.release();
    // Lets the strip come to rest, because the row under the finger is worked out from the offset
    // below and must not shift before the tap.
    wait(2.0f);
    ASSERT_LT(table.contentOffset().x, -200.0f);
    ASSERT_EQ(table.cellAtIndex(0), nullptr) << "the first cell went back for reuse";
    // Finds the row 420 to the right of the strip's left edge. The offset is negative after
    // scrolling left, so subtracting it gives the place in the content: an offset of -480 gives
    // 900, and 900 / 105 is row 8.
    const float along = 420 - table.contentOffset().x;
    const std::size_t row = static_cast<std::size_t>(along / 105);
    ASSERT_LT(row, strip.rowBagIds.size());
    const int chosen = strip.rowBagIds[row];
    // The tap point is built from the table's origin, the scroll offset and the row's own origin,
    // plus a little to land inside the cell. A reused cell still holding its former card would
    // choose the wrong one here.
    finger.tap(table.convertToWorldSpace(engine::Vec2(0, 0)) + table.contentOffset() + table.cellOrigin(row) +
               engine::Vec2(50, 60));
    EXPECT_EQ(dialog.materials.bagIds(), (std::vector<int>{chosen}));
    dialog.upgradeButton->activate();
    EXPECT_EQ(cardRequests(), (std::vector<std::string>{"ctrl=7&bagid0=1&bagid1=" + std::to_string(chosen)}));
    EXPECT_EQ(cards().getBagItem(chosen), nullptr);
    // One of the 15 cards was fed.
    EXPECT_EQ(cards().m_bag.size(), 14u);
}

}  // namespace
