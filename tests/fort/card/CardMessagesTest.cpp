/*
 * Calls the card message handlers directly with hand-built JSON, without a server, and checks the
 * three places where an effect can show: the card manager, the notifications and the requests
 * handed to the HTTP client. Bag cards arrive one message at a time, and the end message then
 * sorts the bag and rebuilds the hero slots. Draws, awards and new talents change a bag on their
 * own, with no end message after them. The fixture puts its own card manager in place of the
 * process-wide one, so the handlers and the checks work on the same object.
 */
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "fort/net/ClientFixture.h"
#include "CardFixtures.h"
#include "fort/hub/NotifyIds.h"
#include "fort/msg/CardMsgs.h"
#include "support/LogCapture.h"

namespace {

using protocol_test::NotifyLog;
namespace messages = fort::CardMsgs;

// The card manager and unit table of the fixture in place of the
// process-wide ones.
class CardMessagesTest : public protocol_test::ClientTest {
protected:
    // The last value is where message numbers start: the first request a test sends carries
    // msgnums=101.
    CardMessagesTest() { giveCredentials(7, 11, "h", 100); }

    fort::CardMgr& cards() { return m_cards.mgr; }

    // The fixed values for exp, skilllevel and skillexp differ from one another, so a field stored
    // in the wrong place shows. By default a card has no talent (skill2 0) and stands in no slot
    // (station 0).
    static Json::Value bagCard(int bagid, int cardid, int level, int hp, int hpSeconds, int skill2 = 0,
                               int station = 0) {
        Json::Value message;
        message["cid"] = "cardbaginfo";
        message["id"] = bagid;
        message["heroid"] = std::to_string(cardid);  // numbers may come as text
        message["station"] = station;
        message["exp"] = 12;
        message["skilllevel"] = 2;
        message["skillexp"] = 5;
        message["skill2"] = skill2;
        message["curlevel"] = level;
        message["maxlevel"] = 20;
        message["curhp"] = hp;
        message["lasttime_hp"] = hpSeconds;
        return message;
    }

    // Returns a copy of everything sent so far as path and parameters, so comparing its size
    // before and after a call tells whether that call sent something.
    std::vector<std::string> sent() const {
        std::vector<std::string> all;
        for (const auto& request : fort::HttpClient::getSingleton().requests()) {
            all.push_back(request.path + "?" + request.params);
        }
        return all;
    }

private:
    // Declared before m_useCards, which refers to its manager and must be destroyed first.
    card_fixtures::Cards m_cards;
    fort::ScopedTable<fort::CardMgr> m_useCards{m_cards.mgr};
};

TEST_F(CardMessagesTest, OwnCardsRegenerateAndAFullOneIsPosted) {
    // At level 15 the unit row is 30115 with 1000 hit points, and the card regains 10 a second:
    // 350 + 13 * 10 = 480, while 65 seconds give exactly 1000. More time is capped there. A post
    // goes out just when the card becomes full, not when it arrived full. Level 16 has no row
    // 30116, so the full value is unknown and the hit points stay as sent.
    const struct {
        const char* name;
        int level, hp, seconds;
        int hpAfter;
        bool posted;
    } cases[] = {
        {"part of the way", 15, 350, 13, 480, false},
        {"reaches full", 15, 350, 65, 1000, true},
        {"past full", 15, 350, 500, 1000, true},
        {"no time", 15, 350, 0, 350, false},
        {"already full", 15, 1000, 100, 1000, false},
        {"no unit row for the level", 16, 350, 100, 350, false},
    };
    int bagid = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = sent().size();
        messages::onCardBagInfo(state(), bagCard(bagid, 100011, c.level, c.hp, c.seconds));
        const fort::BagItemInfo* const card = cards().getBagItem(bagid);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->curhp, c.hpAfter);
        ASSERT_EQ(sent().size(), before + (c.posted ? 1 : 0));
        if (c.posted) {
            // Message numbers go up by one per request: the first post here has 101 and the second
            // 102.
            EXPECT_EQ(sent().back(), "vellum_hero2ctrl2.php?ctrl=13&msgnums=" + std::to_string(100 + before + 1) +
                                         "&bagid=" + std::to_string(bagid) + "&cd=0&fullhp=1000");
        }
        // A fresh id for each case, so that getBagItem finds this case's card and not an earlier
        // one.
        ++bagid;
    }
}

TEST_F(CardMessagesTest, ABagCardKeepsEveryFieldAndTakesItsColoursTalent) {
    // The talent is shifted by colour minus one: 2000101 + 3 - 1 = 2000103.
    messages::onCardBagInfo(state(), bagCard(4, 100013, 3, 0, 0, 2000101, 2));
    ASSERT_EQ(cards().m_bag.size(), 1u);
    const fort::BagItemInfo& card = cards().m_bag[0];
    EXPECT_EQ(card.bagid, 4);
    EXPECT_EQ(card.cardid, 100013);
    EXPECT_EQ(card.station, 2);
    EXPECT_EQ(card.exp, 12);
    EXPECT_EQ(card.skilllevel, 2);
    EXPECT_EQ(card.skillexp, 5);
    EXPECT_EQ(card.skill2, 2000103);  // colour 3
    EXPECT_EQ(card.curlevel, 3);
    EXPECT_EQ(card.maxlevel, 20);
    EXPECT_EQ(card.lasttime_hp, 0);
    EXPECT_EQ(cards().m_heroCards.size(), 1u);
}

// Talents and skill levels must name rows of the skill table; the card comes
// in, without what names none.
TEST_F(CardMessagesTest, SkillsThatNameNoRowAreRefusedWithTheirReason) {
    // cardid, sentTalent and skillLevel go into the message; talent and level are what the card
    // must hold afterwards. A null logged means that nothing may be logged.
    struct Case {
        const char* what;
        int cardid, sentTalent, skillLevel;
        int talent, level;
        const char* logged;
    };
    // A refused talent or level becomes 0 and the other one is kept. Colour 6 turns 2000100 into
    // 2000105, past the last row 2000104. 2147483646 + 4 would overflow, so the sum stops at the
    // largest int. Level 100 on skill 1000100 gives 1000200, a row that exists but belongs to
    // another skill, so finding a row is not enough to accept a level.
    const Case cases[] = {
        {"both known", 100013, 2000101, 2, 2000103, 2, nullptr},
        {"no talent sent", 100013, 0, 2, 0, 2, nullptr},
        {"a talent type the table lacks", 100013, 2000201, 2, 0, 2, "talent 2000203"},
        {"a colour past the talent's levels", 100016, 2000100, 1, 0, 1, "talent 2000105"},
        {"a talent at the edge of 32 bits", 100015, 2147483646, 0, 0, 0, "talent 2147483647"},
        {"a skill level past the rows", 100012, 2000100, 7, 2000101, 0, "skill level 7"},
        {"a negative skill level", 100012, 2000100, -1, 2000101, 0, "skill level -1"},
        {"a level that would name the next skill", 100011, 2000100, 100, 2000100, 0, "skill level 100"},
    };
    int bagid = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so a line logged by an earlier case cannot satisfy this
        // one.
        testing_support::LogCapture log;
        Json::Value message = bagCard(bagid, c.cardid, 0, 0, 0, c.sentTalent);
        message["skilllevel"] = c.skillLevel;
        messages::onCardBagInfo(state(), message);
        const fort::BagItemInfo* const card = cards().getBagItem(bagid);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->skill2, c.talent);
        EXPECT_EQ(card->skilllevel, c.level);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << log.text();
        } else {
            EXPECT_TRUE(log.lines().empty()) << log.text();
        }
        ++bagid;
    }
    // A new talent for an owned card that names no row changes nothing.
    NotifyLog notes;
    Json::Value skill;
    skill["cid"] = "bagcardskill";
    // Card 10 is the 100013 of the first case. 2000900 shifts to 2000902, which has no row, so the
    // old talent stays and no listener is told.
    skill["bagid"] = 10;
    skill["skill"] = 2000900;
    testing_support::LogCapture log;
    messages::onBagCardSkill(state(), skill);
    EXPECT_EQ(cards().getBagItem(10)->skill2, 2000103);
    EXPECT_TRUE(log.contains("names no skill row")) << log.text();
    EXPECT_TRUE(notes.ids.empty());
}

// The same card and time as "reaches full" above, so the healing is equal. The differences are
// that the card goes to the other bag and that nothing is sent for it.
TEST_F(CardMessagesTest, TheOpponentsCardsRegenerateWithoutAPost) {
    Json::Value message = bagCard(3, 100011, 15, 350, 65);
    message["cid"] = "ocardbaginfo";
    messages::onOtherCardBagInfo(state(), message);
    ASSERT_EQ(cards().m_otherBag.size(), 1u);
    EXPECT_EQ(cards().m_otherBag[0].curhp, 1000);
    EXPECT_TRUE(cards().m_bag.empty());
    EXPECT_TRUE(sent().empty());
}

// Listeners of the end of the bag see the slots already rebuilt.
class SlotWatcher : public fort::NotifyListener {
public:
    // The listener registers itself and leaves in its destructor, so the manager does not keep a
    // pointer to a dead watcher.
    SlotWatcher() { fort::NotifyListenerMgr::getSingleton().addListener(this); }
    ~SlotWatcher() override { fort::NotifyListenerMgr::getSingleton().removeListener(this); }
    bool onNotify(int id) override {
        // The slot is read inside the notification. Reading it after the handler returned would
        // not show whether the slots were rebuilt before or after the listeners were told.
        seen.push_back({id, fort::CardMgr::getSingleton().m_heroid[1]});
        return true;
    }
    std::vector<std::pair<int, int>> seen;
};

TEST_F(CardMessagesTest, TheBagsEndsRebuildTheSlots) {
    // Station 2 is slot index 1, the one the watcher reads; the opponent's station 4 is index 3.
    messages::onCardBagInfo(state(), bagCard(1, 100012, 0, 0, 0, 0, 2));
    messages::onOtherCardBagInfo(state(), bagCard(2, 100013, 0, 0, 0, 0, 4));
    SlotWatcher watcher;
    messages::onCardBagInfoEnd(state(), Json::Value());
    messages::onOtherCardBagInfoEnd(state(), Json::Value());
    // The opponent's end rebuilds its slots as well but sends this listener nothing, so a single
    // entry is expected.
    EXPECT_EQ(watcher.seen, (std::vector<std::pair<int, int>>{{fort::NotifyId::CardBagArrived, 100012}}));
    EXPECT_EQ(cards().m_otherHeroid[3], 100013);
}

std::vector<int> bagIdsOf(const std::vector<fort::BagItemInfo>& bag) {
    std::vector<int> ids;
    for (const fort::BagItemInfo& card : bag) {
        ids.push_back(card.bagid);
    }
    return ids;
}

// A bag is sorted once, at its end; a card drawn or given later still lands
// in card order (material first, then colour 5 down to 1).
TEST_F(CardMessagesTest, BagsAreInCardOrderAtTheirEndAndLaterCardsLandInOrder) {
    // Pairs of bag id and card id, deliberately out of card order: colour 1, material, colour 3,
    // colour 5.
    const int arriving[][2] = {{1, 100011}, {2, 200001}, {3, 100013}, {4, 100025}};
    for (const auto& [bagid, cardid] : arriving) {
        messages::onCardBagInfo(state(), bagCard(bagid, cardid, 0, 0, 0));
        Json::Value other = bagCard(bagid, cardid, 0, 0, 0);
        other["cid"] = "ocardbaginfo";
        messages::onOtherCardBagInfo(state(), other);
    }
    messages::onCardBagInfoEnd(state(), Json::Value());
    messages::onOtherCardBagInfoEnd(state(), Json::Value());
    EXPECT_EQ(bagIdsOf(cards().m_bag), (std::vector<int>{2, 4, 3, 1}));
    // The hero list has the same order but leaves out bag id 2, the material.
    EXPECT_EQ(bagIdsOf(cards().m_heroCards), (std::vector<int>{4, 3, 1}));
    EXPECT_EQ(bagIdsOf(cards().m_otherBag), (std::vector<int>{2, 4, 3, 1}));

    Json::Value drawn;
    drawn["cid"] = "randomherocard";
    drawn["bagid"] = 5;
    drawn["cardid"] = 100014;
    messages::onRandomHeroCard(state(), drawn);
    Json::Value three;
    three["cid"] = "randomherocard3";
    const int drawnIds[] = {100012, 200001, 100015};
    for (int i = 0; i < 3; ++i) {
        three["bagid" + std::to_string(i)] = 6 + i;
        three["cardid" + std::to_string(i)] = drawnIds[i];
    }
    messages::onRandomHeroCard3(state(), three);
    Json::Value award = drawn;
    award["cid"] = "getawardcard";
    award["bagid"] = 9;
    award["cardid"] = 100016;  // colour 6: before every hero card
    messages::onAwardCard(state(), award);
    // No end message follows the draws, so each card was put in place as it came. Among equals the
    // earlier one stays in front: material 2 before 7, and colour 5 card 4 before 8. Then come
    // colours 4, 3, 2 and 1 with bag ids 5, 3, 6 and 1.
    EXPECT_EQ(bagIdsOf(cards().m_bag), (std::vector<int>{2, 7, 9, 4, 8, 5, 3, 6, 1}));
    EXPECT_EQ(bagIdsOf(cards().m_heroCards), (std::vector<int>{9, 4, 8, 5, 3, 6, 1}));
}

TEST_F(CardMessagesTest, HeroSummaries) {
    Json::Value own;
    own["cid"] = "hero2baseinfo";
    Json::Value other;
    other["cid"] = "ohero2baseinfo";
    // Every index gets a different value, so a swapped or shifted slot would show.
    for (int i = 0; i < 3; ++i) {
        own["cardnums" + std::to_string(i)] = 10 + i;
        own["card" + std::to_string(i) + "_lasttime"] = 1699990000 + i;
    }
    for (int slot = 0; slot < 7; ++slot) {
        own["heroid" + std::to_string(slot)] = 100011 + slot;
        other["heroid" + std::to_string(slot)] = 100021 + slot;
    }
    own["totalexp"] = 4500;
    // Sent as text to check that it is read as the number 320.
    own["hun"] = "320";
    messages::onHeroBaseInfo(state(), own);
    messages::onOtherHeroBaseInfo(state(), other);
    EXPECT_EQ(cards().m_cardnums, (std::array<int, 3>{10, 11, 12}));
    EXPECT_EQ(cards().m_cardLasttime, (std::array<int, 3>{1699990000, 1699990001, 1699990002}));
    // These times are not in the message; the handler takes them from the client's clock, which
    // the fixture holds at kNow.
    EXPECT_EQ(cards().m_drawInfoTimes, (std::array<int, 3>{kNow, kNow, kNow}));
    EXPECT_EQ(cards().m_heroid, (std::array<int, 7>{100011, 100012, 100013, 100014, 100015, 100016, 100017}));
    EXPECT_EQ(cards().m_otherHeroid[6], 100027);
    EXPECT_EQ(cards().m_totalexp, 4500);
    EXPECT_EQ(cards().m_hun, 320);
}

TEST_F(CardMessagesTest, DrawnCardsComeFullAndAreShown) {
    NotifyLog notes;
    Json::Value one;
    one["cid"] = "randomherocard";
    one["bagid"] = 21;
    one["cardid"] = 100013;
    one["skill2"] = 2000300;
    one["maxlevel"] = 20;
    messages::onRandomHeroCard(state(), one);
    // Used just until the next message: later draws add to the bag, and a growing vector may move
    // its elements.
    const fort::BagItemInfo& card = *cards().getBagItem(21);
    EXPECT_EQ(card.skill2, 2000302);
    // The message has no curhp, so the handler stores this fixed value, far above the hit points
    // of any unit row here.
    EXPECT_EQ(card.curhp, 99999999);
    EXPECT_EQ(card.maxlevel, 20);
    EXPECT_EQ(card.station + card.exp + card.skilllevel + card.skillexp + card.curlevel + card.lasttime_hp, 0);
    // A single draw fills the first place and clears the other two, so no card of an earlier draw
    // of three stays on show.
    EXPECT_EQ(cards().m_lastDrawnCards, (std::array<int, 3>{100013, 0, 0}));

    Json::Value three;
    // One maxlevel serves all three cards, while bag id, card id and talent have a key for each.
    three["cid"] = "randomherocard3";
    three["maxlevel"] = 30;
    for (int i = 0; i < 3; ++i) {
        three["bagid" + std::to_string(i)] = 31 + i;
        three["cardid" + std::to_string(i)] = 100012 + i;
        three["skill2-" + std::to_string(i)] = 2000100;
    }
    messages::onRandomHeroCard3(state(), three);
    EXPECT_EQ(cards().m_lastDrawnCards, (std::array<int, 3>{100012, 100013, 100014}));
    EXPECT_EQ(cards().getBagItem(33)->skill2, 2000103);
    EXPECT_EQ(cards().getBagItem(33)->maxlevel, 30);
    EXPECT_EQ(cards().m_bag.size(), 4u);
    // One notification per draw, not per card: the draw of three adds one.
    EXPECT_EQ(notes.ids, (std::vector<int>{fort::NotifyId::CardDrawn, fort::NotifyId::CardDrawn}));

    Json::Value award = one;
    award["cid"] = "getawardcard";
    award["bagid"] = 41;
    award["cardid"] = 200001;
    messages::onAwardCard(state(), award);
    EXPECT_NE(cards().getBagItem(41), nullptr);
    EXPECT_EQ(cards().m_heroCards.size(), 4u);  // not a hero card
    // An award goes into the bag but is not shown as a draw, so the last drawn cards and the
    // notification count stay as they were.
    EXPECT_EQ(cards().m_lastDrawnCards[0], 100012);
    EXPECT_EQ(notes.ids.size(), 2u);
}

TEST_F(CardMessagesTest, ANewTalentReachesBothOwnLists) {
    // The bag and the hero list each hold their own copy of the card, so a handler that changed
    // just one would leave the other with the old talent.
    messages::onCardBagInfo(state(), bagCard(1, 100014, 0, 0, 0));
    NotifyLog notes;
    Json::Value message;
    message["cid"] = "bagcardskill";
    message["bagid"] = 1;
    message["skill"] = 2000300;
    messages::onBagCardSkill(state(), message);
    EXPECT_EQ(cards().getBagItem(1)->skill2, 2000303);
    EXPECT_EQ(cards().m_heroCards[0].skill2, 2000303);
    // No card has bag id 9. Nothing changes, yet the listeners are still told, which makes the
    // second notification below.
    message["bagid"] = 9;
    messages::onBagCardSkill(state(), message);
    EXPECT_EQ(notes.ids, (std::vector<int>{fort::NotifyId::CardSkillChanged, fort::NotifyId::CardSkillChanged}));
}

TEST_F(CardMessagesTest, CardsWithoutTheirIdsAreRefusedWhole) {
    NotifyLog notes;
    Json::Value noBagId = bagCard(1, 100011, 0, 0, 0);
    noBagId.removeMember("id");
    messages::onCardBagInfo(state(), noBagId);
    Json::Value noCardId = bagCard(2, 100011, 0, 0, 0);
    // Text that is no number counts as a missing id, for the own bag and the opponent's alike.
    noCardId["heroid"] = "none";
    messages::onCardBagInfo(state(), noCardId);
    messages::onOtherCardBagInfo(state(), noCardId);
    Json::Value three;
    three["cid"] = "randomherocard3";
    for (int i = 0; i < 2; ++i) {  // the third card is missing
        three["bagid" + std::to_string(i)] = 31 + i;
        three["cardid" + std::to_string(i)] = 100012 + i;
    }
    // All three cards are checked before the first is added; otherwise two would be in the bag and
    // on show by the time the third failed.
    messages::onRandomHeroCard3(state(), three);
    Json::Value skill;
    skill["cid"] = "bagcardskill";
    skill["skill"] = 2000300;
    // Here the bag id is absent, not merely unknown, so the message is refused and no notification
    // follows.
    messages::onBagCardSkill(state(), skill);
    EXPECT_TRUE(cards().m_bag.empty());
    EXPECT_TRUE(cards().m_otherBag.empty());
    EXPECT_EQ(cards().m_lastDrawnCards, (std::array<int, 3>{}));
    EXPECT_TRUE(notes.ids.empty());
}

}  // namespace
