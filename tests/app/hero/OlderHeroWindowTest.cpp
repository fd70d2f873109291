// The older hero window and the hero-tower list, which nothing in the game
// opens: tested directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hero/HeroScreensFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/gui/TableView.h"
#include "fort/state/UserBuildingInfo.h"
#include "lumen/image/ImgMgr.h"
#include "screens/hero/HeroListUI.h"
#include "screens/hero/HeroUI.h"
#include "screens/hero/HeroUI2.h"
#include "screens/hero/ViewCard.h"
#include "screens/hero/ViewCeFeng.h"
#include "screens/hero/ViewHero.h"
#include "support/LogCapture.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"

namespace {

class OlderHeroWindowTest : public hero_test::HeroScreenTest {
protected:
    // Hero towers for slots 1 and 2 working.
    OlderHeroWindowTest() {
        for (int slot = 0; slot < 2; ++slot) {
            addRecord(30701, 10 + 4 * slot, 10).stationIndex = slot;
        }
        guan = give(100021, 4);
        zhuge = give(100033, 9);
        guanAgain = give(100022);
    }

    HeroUI& open() {
        world().showHeroUI();
        EXPECT_TRUE(world().heroUI);
        return *world().heroUI.get();
    }

    int guan = 0, zhuge = 0, guanAgain = 0;
};

TEST_F(OlderHeroWindowTest, ItShowsCardZeroOnItsHeroPageAndSwitchesStrips) {
    HeroUI& window = open();
    EXPECT_EQ(window.selectedBagId, zhuge);
    EXPECT_EQ(window.nameText->getLabel()->getString(), "诸葛亮");
    EXPECT_EQ(frameOf(window.cardPicture), "ui_card_3");
    EXPECT_EQ(window.hpText->getLabel()->getString(), "1160");  // unit 30309
    EXPECT_TRUE(world().viewCard->isVisible());
    EXPECT_FALSE(world().viewCeFeng->isVisible());
    window.pressCefeng(nullptr);
    EXPECT_FALSE(window.heroPage->isVisible());
    EXPECT_TRUE(window.appointmentPage->isVisible());
    EXPECT_FALSE(world().viewCard->isVisible());
    EXPECT_TRUE(world().viewCeFeng->isVisible());
    // The slots follow the towers, as in the appointment window.
    EXPECT_EQ(window.usableSlots, 2);
    const bool enabled[] = {true, true, false, false};
    for (std::size_t k = 0; k < HeroUI::kSlots; ++k) {
        EXPECT_EQ(window.slotButtons[k]->isEnabled(), enabled[k]) << k;
    }
    window.menuCloseCallback(nullptr);
    EXPECT_FALSE(world().heroUI);
    EXPECT_FALSE(world().viewCeFeng);
}

TEST_F(OlderHeroWindowTest, ItsSlotsAppointAsTheAppointmentWindowDoes) {
    HeroUI& window = open();
    window.pressCefeng(nullptr);
    window.slotButtons[1]->setData(guan);
    window.slotButtons[1]->callDropHandler();  // slot 1 is free: it goes there
    window.slotButtons[1]->setData(guanAgain);
    window.slotButtons[1]->callDropHandler();  // the same hero: slot 1 emptied, then filled again
    EXPECT_EQ(cardRequests(), (std::vector<std::string>{"ctrl=2&bagid=1&station=1", "ctrl=2&bagid=0&station=1",
                                                         "ctrl=2&bagid=3&station=1"}));
    EXPECT_EQ(frameOf(window.slotButtons[0]), "hero2_2");
    EXPECT_EQ(frameOf(window.slotImages[0]), "heroicon_1");
    clearRequests();
    window.autoButton->activate();
    EXPECT_EQ(cardRequests(), (std::vector<std::string>{"ctrl=2&bagid=0&station=1", "ctrl=2&bagid=2&station=1",
                                                         "ctrl=2&bagid=3&station=2"}));
    clearRequests();
    window.dismissButton->activate();
    EXPECT_EQ(cardRequests().size(), 4u);
    EXPECT_EQ(frameOf(window.slotButtons[0]), "ui_hero_up_btn_add");
}

TEST_F(OlderHeroWindowTest, TheHeroTowerListShowsSevenTowersAndItsPortraits) {
    cards().setBagPos(zhuge, 1);
    cards().fixMyHero();
    lumen::ImgMgr::getSingleton().addSpriteFrames("hero");  // no window loads it for the list
    const engine::RefPtr<ViewHero> list(ViewHero::create(800, 300));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->rowBagIds, (std::vector<int>{zhuge, guanAgain, guan, 0, 0, 0, 0}));
    engine::TableViewCell* const cell = list->tableView->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    std::vector<std::string> pictures;
    for (const engine::Node* const child : cell->children().front()->children()) {
        pictures.push_back(frameOf(child));
    }
    EXPECT_EQ(pictures, (std::vector<std::string>{"ui_hero_tower", "shero003"}));
    // Taking slot 1's card out here sends nothing and keeps the slot's card id.
    list->addHero(nullptr);
    EXPECT_EQ(card(zhuge).station, 0);
    EXPECT_EQ(cards().m_heroid[0], 100033);
    EXPECT_TRUE(cardRequests().empty());
    lumen::ImgMgr::getSingleton().removeRes("hero");
}

}  // namespace

namespace {

// Every picture the hero and card screens name is in the sheets their
// dialogs load (or the HUD's): opening each, with cards of every colour and
// a material, draws no placeholder for a missing frame.
TEST_F(OlderHeroWindowTest, EveryFrameTheScreensNameIsInTheirSheets) {
    for (const int cardId : {100014, 100055, 200001, 200003}) {
        give(cardId);
    }
    card(guan).skill2 = 2000300;
    cards().m_hun = 99999;
    state().m_myInfo.gem = 99999;
    testing_support::LogCapture log;
    world().showHeroUI2();
    world().heroUI2->pressSkill(nullptr);
    world().heroUI2->pressJP(nullptr);
    world().heroUI2->showJY(nullptr);
    world().showHeroInfoUI();  // no card chosen in the shop: the placeholders
    world().hideHeroInfoUI();
    world().heroUI2->selectBagId(guan);
    world().heroUI2->pressHeroUp(nullptr);
    world().hideSkillUpUI();
    world().heroUI2->pressSkillCZ(nullptr);
    world().hideSkillCZUI();
    card(guan).curlevel = 19;
    world().heroUI2->selectBagId(guan);
    world().heroUI2->pressJingjie(nullptr);
    world().hideJingjieUI();
    world().hideHeroUI2();
    world().showHeroListUI();
    world().heroListUI->pressZDCF(nullptr);
    world().hideHeroListUI();
    world().showLotteryUI();
    world().hideLotteryUI();
    HeroUI& older = open();
    older.pressCefeng(nullptr);
    world().hideHeroUI();
    EXPECT_FALSE(log.contains("no sprite frame")) << log.text();
}

}  // namespace
