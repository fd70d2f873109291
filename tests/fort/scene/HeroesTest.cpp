// The slot heroes on the map: placed at their hero towers at home and in
// battles, their hit points recorded per side and reported after a battle.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "../skill/SkillFixture.h"
#include "fort/building/Building_HeroTower.h"
#include "fort/card/CardMgr.h"
#include "fort/msg/CardMsgs.h"
#include "fort/object/BuffSlots.h"

namespace {

using fort::Building_HeroTower;
using fort::Person;

// Cards: 100011 a hero of type 301 (skill 10001), 100041 one of type 304
// (skill 10004). Units: 30100 and 30400 with 1000 hit points at level 0,
// 30120 (level 20) with 1500.
class Heroes : public skill_test::SkillTest {
protected:
    Heroes() {
        const std::string units =
            "ID,Name,ResID,Hitpoints,Damage,AttackSpeed,AttackRange,Speed\n"
            "30120,hero,hero301,1500,150,1000,100,300\n"
            "30400,hero,hero304,1000,90,1000,100,300\n"
            "30403,hero,hero304,1100,95,1000,100,300\n";
        m_units.reloadFromMem(units.data(), units.size());
        const std::string cards =
            "heroid,name,exp,needexp,soldierid,type0_per,type0_begin,type1_per,type1_begin,type2_per,type2_begin,"
            "skill0,costtype,cost\n"
            "100011,曹操,10,0,30100,0,0,0,0,0,0,1000100,hun,300\n"
            "100041,黄忠,10,0,30400,0,0,0,0,0,0,1000400,hun,300\n";
        m_cards.reloadFromMem(cards.data(), cards.size());
        skillRows("1000100,s,,0,0,0,,0,0,,0,0,20000,1,0,100,0\n1000402,s,,0,0,0,,0,0,,0,0,30000,1,0,100,0\n");
        table_test::loadText(m_buildings, table_test::buildText({
            {{"ID", "30701"}, {"BuildingType", "13"}, {"BuildingWidth", "2"}, {"Hitpoints", "1000"},
             {"ResName", "herotower1"}, {"AttackRange", "1000"}},
            {{"ID", "30704"}, {"BuildingType", "13"}, {"BuildingWidth", "2"}, {"Hitpoints", "1500"},
             {"ResName", "herotower2"}, {"AttackRange", "1000"}},
        }));
    }

    // A card in the own or the opponent's bag, in slot station - 1.
    void card(bool own, int bagid, int cardid, int station, int level, int hp, int skillLevel = 0) {
        fort::BagItemInfo item;
        item.bagid = bagid;
        item.cardid = cardid;
        item.station = station;
        item.curlevel = level;
        item.curhp = hp;
        item.skilllevel = skillLevel;
        if (own) {
            m_cards.addItem(item);
        } else {
            m_cards.addOtherItem(item);
        }
        m_cards.fixMyHero();
        m_cards.fixOtherHero();
    }
    // A working hero tower of a slot at a tile.
    Building_HeroTower* tower(int id, int slot, int x, int y) {
        fort::UserBuildingInfo& record = addRecord(id, x, y);
        record.stationIndex = slot;
        Building_HeroTower* made = static_cast<Building_HeroTower*>(scene().addBuilding(id, x, y));
        made->record = &record;
        return made;
    }
    std::vector<std::string> heroPosts() const {
        std::vector<std::string> posts;
        for (const auto& request : fort::HttpClient::getSingleton().requests()) {
            if (request.params.find("ctrl=12") != std::string::npos || request.params.find("ctrl=13") != std::string::npos) {
                posts.push_back(request.params.substr(request.params.find("&bagid")));
            }
        }
        return posts;
    }

    fort::CardMgr m_cards;
    fort::ScopedTable<fort::CardMgr> m_useCards{m_cards};
};

TEST_F(Heroes, ARaidReportsTheOwnAndTheOpponentsHeroesUnderTheirOwnBags) {
    state().m_gameMode = fort::LogicInfo::kModeRaid;
    card(true, 11, 100011, 2, 20, 1500);    // own, slot 1, level 20
    card(false, 43, 100041, 4, 0, 10);      // the opponent's slot 3: wounded
    card(false, 44, 100041, 5, 3, 1000);    // the opponent's slot 4: fit
    Building_HeroTower* three = tower(30701, 3, 20, 20);
    Building_HeroTower* four = tower(30701, 4, 30, 20);
    scene().onHeroUpdate(false);
    EXPECT_EQ(three->getHero(), nullptr);  // the wounded hero stays away
    Person* defender = four->getHero();
    ASSERT_NE(defender, nullptr);
    EXPECT_EQ(defender->unitId, 30400);     // the level-0 id; its row is 30403's
    EXPECT_EQ(defender->getMaxHP(), 1100);
    EXPECT_EQ(defender->homeBuilding.get(), four);
    EXPECT_EQ(defender->autoSkill, 0);      // its skill row 1000400 + 0 is missing
    EXPECT_EQ(scene().heroSlotIds[1][3], 0);
    EXPECT_EQ(scene().heroSlotIds[1][4], 30400);

    // The own hero is deployed and ends with 340; the opponent's dies at -25.
    Person* attacker = scene().addPerson(30100, 40, 40, Person::Normal, Person::kAttacker);
    ASSERT_NE(attacker, nullptr);
    EXPECT_EQ(scene().heroSlotUnits[1].get(), attacker);
    scene().setHeroHP(30120, 340, Person::kAttacker);
    scene().setHeroHP(30400, -25, Person::kDefender);
    scene().sendHeroHP();
    EXPECT_EQ(heroPosts(), (std::vector<std::string>{"&bagid=11&curhp=340", "&bagid=44&curhp=0"}));
}

TEST_F(Heroes, ADefenceStageReportsTheOwnFitHeroesOnly) {
    state().m_gameMode = fort::LogicInfo::kModeDefenceStage;
    card(true, 11, 100011, 1, 0, 1000);
    card(true, 12, 100041, 2, 0, 500);
    Building_HeroTower* fit = tower(30701, 0, 20, 20);
    Building_HeroTower* wounded = tower(30701, 1, 30, 20);
    scene().onHeroUpdate(false);
    ASSERT_NE(fit->getHero(), nullptr);
    EXPECT_EQ(wounded->getHero(), nullptr);
    EXPECT_EQ(fit->getHero()->autoSkill, 1000100);
    scene().setHeroHP(30100, 610, Person::kDefender);
    scene().sendHeroHP();
    EXPECT_EQ(heroPosts(), std::vector<std::string>{"&bagid=11&curhp=610"});
}

TEST_F(Heroes, VisitsAndReplaysPlaceTheOpponentsHeroesAndReportNothing) {
    card(false, 44, 100041, 1, 0, 1000);
    for (const int mode : {fort::LogicInfo::kModeVisit, fort::LogicInfo::kModeReplay}) {
        state().m_gameMode = mode;
        Building_HeroTower* held = tower(30701, 0, 20, 20 + 4 * mode);
        scene().onHeroUpdate(false);
        ASSERT_NE(held->getHero(), nullptr) << mode;
        EXPECT_EQ(held->getHero()->unitId, 30400);
        scene().sendHeroHP();
        EXPECT_TRUE(heroPosts().empty()) << mode;
    }
}

// The record of one battle never reaches the report of the next.
TEST_F(Heroes, ABattleForgetsWhatThePreviousOneRecorded) {
    state().m_gameMode = fort::LogicInfo::kModeHome;
    card(true, 11, 100011, 1, 0, 1000);
    tower(30701, 0, 20, 20);
    scene().onHeroUpdate(true);  // at home the own hero is recorded on the defenders' side
    EXPECT_EQ(scene().heroSlotIds[1][0], 30100);
    scene().initHeroHP(2, 30100, 55, Person::kAttacker);  // left over from a replay
    state().m_gameMode = fort::LogicInfo::kModeRaid;
    scene().onHeroUpdate(false);  // a raid on a base without heroes
    scene().sendHeroHP();
    EXPECT_TRUE(heroPosts().empty()) << "no own hero under an opponent's bag, nothing of the replay";
}

TEST_F(Heroes, AtHomeEachTowerGetsItsCardsHeroItsBonusAndItsHealing) {
    state().m_gameMode = fort::LogicInfo::kModeHome;
    card(true, 11, 100011, 1, 0, 1000);
    Building_HeroTower* stationed = tower(30704, 0, 20, 20);
    Building_HeroTower* empty = tower(30701, 5, 30, 20);
    m_cards.m_towerLevels[0] = 4;
    empty->setRecoverHPInfo(9, 3, 60);
    scene().onHeroUpdate(true);
    Person* hero = stationed->getHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->placement, Person::AtHome);
    EXPECT_EQ(hero->talent(fort::Slot::MaxHpPct).value, 5000);  // a level-4 tower: + 50 %
    EXPECT_EQ(hero->fixMaxHP(), 1500);
    EXPECT_EQ(hero->getHP(), 1500);
    EXPECT_EQ(empty->getHero(), nullptr);  // its slot's card was removed
    EXPECT_EQ(empty->recoverTotal, 0);
    EXPECT_TRUE(scene().isHeroFullHP(0));
    EXPECT_FALSE(scene().isHeroFullHP(5));

    // A change of hit points at home updates the record; nothing is sent.
    scene().setHeroHP(30100, 700, Person::kDefender);
    EXPECT_EQ(scene().heroSlotHP[1][0], 700);
    EXPECT_TRUE(heroPosts().empty());
}

TEST_F(Heroes, ARecoveryCanBeReadAndFinishedAtOnce) {
    state().m_gameMode = fort::LogicInfo::kModeHome;
    card(true, 11, 100011, 1, 0, 1000);
    Building_HeroTower* healing = tower(30701, 0, 20, 20);
    scene().onHeroUpdate(true);
    healing->setRecoverHPInfo(11, 30, 120);
    EXPECT_EQ(scene().getHerotowerHPCD(healing->record), 90);
    EXPECT_EQ(scene().getHerotowerHPCD(nullptr), 0);
    scene().clearHerotowerHPCD(healing->record);
    EXPECT_EQ(heroPosts(), std::vector<std::string>{"&bagid=11&cd=90&fullhp=1000"});
    EXPECT_EQ(healing->getHero()->getHP(), 1000);
    EXPECT_EQ(scene().getHerotowerHPCD(healing->record), 0);
    scene().clearHerotowerHPCD(healing->record);  // nothing left: nothing sent
    EXPECT_EQ(heroPosts().size(), 1u);
}

TEST_F(Heroes, HeroesLeaveTheMapAndTheirSlots) {
    state().m_gameMode = fort::LogicInfo::kModeHome;
    card(true, 11, 100011, 1, 0, 1000);
    tower(30701, 0, 20, 20);
    Person* soldier = unit(10101, Person::kDefender, 10, 10);
    scene().onHeroUpdate(true);
    ASSERT_NE(scene().heroSlotUnits[0].get(), nullptr);
    scene().clearHero();
    EXPECT_EQ(scene().heroSlotUnits[0].get(), nullptr);
    EXPECT_EQ(soldier->placement, Person::Free);  // only heroes go
    EXPECT_EQ(scene().getPersons(Person::kDefender).size(), 1u);
}

}  // namespace

namespace {

// The end of the own card bag re-places the heroes at their towers.
TEST_F(Heroes, TheEndOfTheCardBagPutsTheNewHeroesAtTheirTowers) {
    state().m_gameMode = fort::LogicInfo::kModeHome;
    state().m_armyScene = &scene();
    Building_HeroTower* held = tower(30701, 0, 20, 20);
    card(true, 11, 100011, 1, 0, 1000);
    m_cards.m_heroid = {};  // the slots as they stood before the bag arrived
    scene().onHeroUpdate(true);
    ASSERT_EQ(held->getHero(), nullptr);
    fort::CardMsgs::onCardBagInfoEnd(state(), Json::Value());
    ASSERT_NE(held->getHero(), nullptr);
    EXPECT_EQ(held->getHero()->unitId, 30100);
    fort::CardMsgs::onCardBagInfoEnd(state(), Json::Value());  // again: the old hero goes, one stands there
    EXPECT_EQ(scene().getPersons(Person::kDefender).size(), 1u);
    state().m_armyScene = nullptr;
}

}  // namespace
