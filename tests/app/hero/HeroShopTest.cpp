// The hero shop behind the hero window's shop tab, and its info popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/hero/HeroScreensFixture.h"
#include "engine/gui/TableView.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "screens/hero/HeroInfoUI.h"
#include "screens/hero/HeroUI2.h"
#include "screens/hero/ViewHeroList.h"
#include "shell/MsgUI_break.h"
#include "support/TouchDriver.h"
#include "ui/UIButton.h"
#include "ui/UIImgBMFont.h"

namespace {

using base_test::shows;

// Each test starts with the shop tab open on the ordinary catalogue and no cards owned. The list
// belongs to the world; shop is a plain pointer to it and holds while the hero window stays open.
class HeroShopTest : public hero_test::HeroScreenTest {
protected:
    HeroShopTest() {
        showMap();
        world().showHeroUI2();
        world().heroUI2->pressJP(nullptr);
        shop = world().viewHeroList.get();
    }

    // The row of a card in the catalogue shown.
    std::size_t rowOf(int cardId) const {
        // A card that is not in the catalogue shown gives cardIds.size(), which at() then rejects
        // in portraitOf(). The row is good for the current catalogue only, so look it up after
        // switching.
        const auto found = std::find(shop->cardIds.begin(), shop->cardIds.end(), cardId);
        return static_cast<std::size_t>(found - shop->cardIds.begin());
    }

    // The portrait of a row, scrolled into sight.
    UIButton* portraitOf(std::size_t row) {
        // Scrolling comes first because a row out of sight has no cell, and its entry in
        // buyButtons is null. The offset is the negated cell origin: a row at x 600 needs an
        // offset of -600 to stand at the left edge.
        engine::TableView& table = *shop->tableView.get();
        table.setContentOffset(engine::Vec2(-table.cellOrigin(row).x, 0));
        return shop->buyButtons.at(row).get();
    }

    // The window point over the middle of a row's portrait.
    engine::Vec2 portraitPoint(std::size_t row) const {
        // The offset is negative once the list is scrolled: at -600, a row at 660 starts 60 from
        // the view's left edge, and the point lies 110 further in.
        const engine::TableView& table = *shop->tableView.get();
        return table.position() + table.contentOffset() + table.cellOrigin(row) + engine::Vec2(110, 225);
    }

    // Gives an empty string when no box is open, so a comparison fails instead of crashing.
    std::string boxText() const {
        return world().msgUI_break ? world().msgUI_break->textLabel->getLabel()->getString() : "";
    }

    ViewHeroList* shop = nullptr;
};

TEST_F(HeroShopTest, TheOrdinaryCatalogueFirstTheEliteOneOnItsButton) {
    ASSERT_NE(shop, nullptr);
    const auto& colours = cards().m_colourLists;
    EXPECT_EQ(shop->cardIds, hero_shop_rules::catalogue(hero_shop_rules::Catalogue::Ordinary, colours));
    // Guards the index below: the first card of colour 2 stands right after the last of colour 1,
    // and must exist.
    ASSERT_GT(shop->cardIds.size(), colours[0].size());
    EXPECT_EQ(shop->cardIds[0], 100011);  // colour 1 in table order, then colour 2
    EXPECT_EQ(shop->cardIds[colours[0].size()], 100012);
    world().heroUI2->eliteButton->activate();
    EXPECT_EQ(shop->cardIds, hero_shop_rules::catalogue(hero_shop_rules::Catalogue::Elite, colours));
    EXPECT_EQ(shop->cardIds.front(), 100013);
    EXPECT_EQ(shop->mode, hero_shop_rules::Catalogue::Elite);
    // The shop tab shows the catalogue last chosen.
    world().heroUI2->pressHero(nullptr);
    world().heroUI2->pressJP(nullptr);
    EXPECT_EQ(shop->cardIds.front(), 100013);
}

TEST_F(HeroShopTest, ABuyIsConfirmedThenPaidAndTheServersCardArrivesLater) {
    // Exactly the price, so the soul left after paying has to be 0.
    cards().m_hun = 300;
    portraitOf(rowOf(100011))->activate();  // 曹操 of colour 1, 300 soul
    ASSERT_TRUE(world().msgUI_break);
    EXPECT_EQ(state().m_msgBoxType, MsgUI_break::kBuyHero);
    EXPECT_EQ(boxText(), "是否要购买英雄#00ff00【曹操】");
    // The box itself does not hold the card; this field carries it from the tap to the
    // confirmation.
    EXPECT_EQ(cards().m_shopCardId, 100011);
    world().msgUI_break->menuOKCallback(nullptr);
    EXPECT_EQ(cardRequests(), (std::vector<std::string>{"ctrl=11&cardid=100011"}));
    EXPECT_EQ(cards().m_hun, 0);
    EXPECT_TRUE(cards().m_heroCards.empty());  // the card comes with the server's answer
}

TEST_F(HeroShopTest, TooLittleSoulOrTooFewGemsOpenTheirBoxesAndSendNothing) {
    struct Case {
        const char* name;
        bool elite;
        int cardId;
        int soul, gems;
        int type;
        const char* text;
    };
    // The ordinary row has to come first: showJY() switches to the elite catalogue and nothing in
    // the loop switches back. The last row can be paid with gems alone, and its box is opened but
    // not confirmed, so it sends nothing either.
    const Case cases[] = {
        {"one soul short", false, 100011, 299, 5000, MsgUI_break::kNoSouls,
         "您没有足够的功勋来购买此英雄，功勋需要靠更多的战斗获得。"},
        {"one gem short", true, 100014, 5000, 999, MsgUI_break::kNoGems, ""},
        {"gems enough", true, 100014, 0, 1000, MsgUI_break::kBuyHero, "是否要购买英雄#ff8800【曹操】"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cards().m_hun = c.soul;
        state().m_myInfo.gem = c.gems;
        if (c.elite) {
            world().heroUI2->showJY(nullptr);
        }
        portraitOf(rowOf(c.cardId))->activate();
        ASSERT_TRUE(world().msgUI_break);
        EXPECT_EQ(state().m_msgBoxType, c.type);
        // For the box about missing gems just the type is checked, not the text.
        if (c.type != MsgUI_break::kNoGems) {
            EXPECT_EQ(boxText(), c.text);
        }
        // The box must go before the next row, or the check that a box opened would pass on the
        // old one.
        world().hideMsgUI_break();
    }
    EXPECT_TRUE(cardRequests().empty());
}

// The price is checked again when the box is confirmed, not just at the tap. Without that second
// check the soul would go below zero and the request would still be sent.
TEST_F(HeroShopTest, TheMoneyGoneBeforeTheConfirmationIsPaidSendsNothing) {
    cards().m_hun = 300;
    portraitOf(rowOf(100021))->activate();
    cards().m_hun = 100;  // spent meanwhile
    world().msgUI_break->menuOKCallback(nullptr);
    EXPECT_TRUE(cardRequests().empty());
    EXPECT_EQ(cards().m_hun, 100);
}

// A finger drags the list far, cells are recycled, then taps: the card under
// the finger is the one bought.
TEST_F(HeroShopTest, AScrolledRecycledListBuysTheCardUnderTheFinger) {
    // Enough soul for whichever card ends up under the finger, so the tap leads to the
    // confirmation and not to the box about missing soul.
    cards().m_hun = 5000;
    wait(0.6f);  // the list's slide in
    testing_support::TouchDriver finger;
    finger.press(engine::Vec2(800, 320));
    // Thirty moves of 50 pixels, with a frame between them, so the list scrolls and recycles cells
    // as it would under a real finger.
    for (int step = 0; step < 30; ++step) {
        finger.moveByPixels(-50, 0);
        wait(1.0f / 60);
    }
    finger.release();
    // The list has to come to rest before its offset is read; a moving list would put another row
    // under the point by the time of the tap.
    wait(2.0f);
    const engine::TableView& table = *shop->tableView.get();
    ASSERT_LT(table.contentOffset().x, -600.0f) << "the list scrolled";
    EXPECT_EQ(shop->buyButtons[0].get(), nullptr) << "the first cells went back for reuse";
    // The row under a point in the middle of the view.
    const float along = 480 - table.position().x - table.contentOffset().x;
    // Dropping the fraction gives the row counted from zero. With the view at 0 and an offset of
    // -1000, the point lies 1480 along the cells.
    const std::size_t row = static_cast<std::size_t>(along / ViewHeroList::kCellWidth);
    ASSERT_LT(row, shop->cardIds.size());
    ASSERT_NE(shop->buyButtons[row].get(), nullptr);
    finger.tap(portraitPoint(row));
    ASSERT_TRUE(world().msgUI_break);
    // A reused cell must act for the row it shows now, not for the one it was first made for.
    EXPECT_EQ(cards().m_shopCardId, shop->cardIds[row]);
    const fort::CardInfo* const bought = cards().getNode(shop->cardIds[row]);
    EXPECT_NE(boxText().find(bought->name), std::string::npos) << boxText();
}

TEST_F(HeroShopTest, TheInfoPopupShowsTheCardAsSoldAndSlidesAway) {
    world().heroUI2->showJY(nullptr);
    const std::size_t row = rowOf(100043);  // 黄忠 of colour 3
    // Called for its scrolling alone: the row needs a cell before its info button exists.
    portraitOf(row);
    shop->infoButtons.at(row)->activate();
    ASSERT_TRUE(world().heroInfoUI);
    const HeroInfoUI& info = *world().heroInfoUI.get();
    EXPECT_TRUE(shows(info, "黄忠"));
    // A card is sold at stored level 0, which is shown as 1.
    EXPECT_TRUE(shows(info, "等级1/20"));
    EXPECT_TRUE(shows(info, "生命:700"));  // unit 30400, whatever the player owns
    EXPECT_TRUE(shows(info, "攻击:65"));
    world().heroInfoUI->menuCloseCallback(nullptr);
    // The popup goes away once its slide has ended, so the check has to wait; the hero window
    // beneath stays open.
    wait(0.6f);
    EXPECT_FALSE(world().heroInfoUI);
    EXPECT_TRUE(world().heroUI2);
}

}  // namespace
