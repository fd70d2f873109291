// The heroes of the seven hero slots on the map: placed at their hero
// towers at home and in battles, their hit points recorded per side while a
// battle lasts and reported card by card after it, and the towers' healing
// finished at once for gems.
#include <algorithm>

#include "engine/base/Log.h"
#include "fort/building/Building_HeroTower.h"
#include "fort/card/CardInfo.h"
#include "fort/card/CardMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/object/BuffSlots.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingInfo.h"
#include "fort/unit/Person.h"
#include "fort/unit/PersonMgr.h"
#include "fort/unit/UnitIds.h"

namespace fort {

namespace {

// Puts card heroes on the map as units and keeps a table of unit id and hit points by side and
// slot. onHeroUpdate walks the buildings and hands hero towers to placeHeroAtHome or
// placeHeroForBattle. The battle path fills the table through initHeroHP, as onInitHero does for
// units it matches to a slot; setHeroHP then updates it and sendHeroHP reports it. The table has
// to last until sendHeroHP has run, because clearHeroHP wipes it. Another group of methods finds a
// tower by its building record and reads or ends its recovery.
constexpr int kHeroSlots = 7;
constexpr int kHeroTowerType = 13;
constexpr int kHeroFacing = 5;

bool validSlot(int slot) {
    return slot >= 0 && slot < kHeroSlots;
}

bool validSide(int side) {
    return side == Person::kAttacker || side == Person::kDefender;
}

// The hero tower of a building, or null for any other building.
Building_HeroTower* heroTowerOf(Building& building) {
    // The cast is unchecked, so it relies on type 13 being given to Building_HeroTower objects
    // alone.
    return building.getBuildingInfo().buildingType == kHeroTowerType ? static_cast<Building_HeroTower*>(&building)
                                                                       : nullptr;
}

// The slot a building's record gives its hero tower, or -1.
int slotOf(const Building& building) {
    return building.record && validSlot(building.record->stationIndex) ? building.record->stationIndex : -1;
}

// The tower's level adds to its hero's maximum hit points, per 10000.
void addTowerBonus(Person& hero, int towerLevel) {
    // Indexed by level: level 3 gives 2000, a fifth more hit points, and level 5 gives 10000,
    // which doubles the maximum. The range test below keeps the index inside the six entries and
    // spares levels 0 and 1 a talent worth nothing.
    static constexpr int kBonus[] = {0, 0, 1000, 2000, 5000, 10000};
    if (towerLevel >= 2 && towerLevel <= 5) {
        hero.addTalent(Slot::MaxHpPct, kBonus[towerLevel], 0);
    }
}

// One side's cards as the placement reads them: the own, or the opponent's.
struct SlotCards {
    const CardMgr& cards;
    bool own;

    int cardId(int s) const { return own ? cards.getHeroID(s) : cards.getOtherHeroID(s); }
    int unitId(int s) const { return own ? cards.getSoldierID(s) : cards.getOtherSoldierID(s); }
    int bagId(int s) const { return own ? cards.getBagID(s) : cards.getOtherBagID(s); }
    int colour(int s) const { return own ? cards.getSoldierColor(s) : cards.getOtherSoldierColor(s); }
    int level(int s) const { return own ? cards.getSoldierLevel(s) : cards.getOtherSoldierLevel(s); }
    int skillLevel(int s) const { return own ? cards.getSkillLevel(s) : cards.getOtherSkillLevel(s); }
    bool isFull(int bag) const { return own ? cards.isFullHP(bag) : cards.isOtherFullHP(bag); }
    int towerLevel(int s) const {
        return (own ? cards.m_towerLevels : cards.m_otherTowerLevels)[static_cast<std::size_t>(s)];
    }
    // The result points into the bag list itself and holds good until that list changes; null
    // means no card has this bag id.
    const BagItemInfo* bagEntry(int bag) const {
        const std::vector<BagItemInfo>& list = own ? cards.m_bag : cards.m_otherBag;
        const auto found =
            std::find_if(list.begin(), list.end(), [bag](const BagItemInfo& card) { return card.bagid == bag; });
        return found == list.end() ? nullptr : &*found;
    }
};

}  // namespace

// Matches the unit to one of the own cards by the card row's soldierid; the first match wins. The
// result is the slot plus one, so slot 0 gives 1, and 0 is left to mean no unit or no matching
// card.
int PlayerScene::onInitHero(int baseUnitId, Person* unit, int side) {
    if (!unit) {
        return 0;
    }
    const CardMgr& cards = CardMgr::getSingleton();
    for (int slot = 0; slot < kHeroSlots; ++slot) {
        const CardInfo* const row = cards.getNode(cards.m_heroid[static_cast<std::size_t>(slot)]);
        if (row && row->soldierid == baseUnitId) {
            // A weak pointer: the table does not keep the unit alive, and useHeroSkill finds null
            // here once the unit is gone.
            heroSlotUnits[static_cast<std::size_t>(slot)] = unit;
            initHeroHP(slot, unit->unitId, unit->getHP(), side);
            return slot + 1;
        }
    }
    return 0;
}

void PlayerScene::addHero(int unitId, int side, int x, int y, int colour, int level, int autoSkill) {
    const engine::RefPtr<Person> hero = PersonMgr::getSingleton().newPerson(unitId, this, side);
    if (!hero) {
        return;
    }
    hero->init(unitId, x, y, Person::Normal, 0, colour, level);
    addToPersons(hero.get());
    hero->placement = Person::AtHome;
    hero->chgDir(kHeroFacing);
    hero->setAutoSkill(autoSkill);
}

void PlayerScene::onHeroUpdate(bool ownBase) {
    if (!ownBase) {
        // A battle begins: nothing recorded before it may be reported for it.
        clearHeroHP();
    }
    // A defence stage places the own heroes; every other battle the opponent's.
    const bool ownCards = LogicInfo::getSingleton().isAttackStageDef();
    // Walks a copy of the list, so a change to m_buildings made while a hero is being placed
    // cannot upset the loop.
    const std::vector<engine::RefPtr<Building>> buildings = m_buildings;
    for (const engine::RefPtr<Building>& building : buildings) {
        const int slot = slotOf(*building);
        Building_HeroTower* const tower = slot >= 0 ? heroTowerOf(*building) : nullptr;
        if (!tower) {
            if (slot >= 0) {
                engine::logWarning("map scene: building %d names hero slot %d but is no hero tower", building->buildingId,
                                   slot);
            }
            continue;
        }
        if (ownBase) {
            placeHeroAtHome(*tower, slot);
        } else {
            placeHeroForBattle(*tower, slot, ownCards);
        }
    }
}

// Wounded heroes are placed too, with the hit points of their card, which is where this differs
// from placeHeroForBattle. An empty slot clears both the tower's hero and its recovery figures,
// whereas a card without a unit id leaves the tower as it was.
void PlayerScene::placeHeroAtHome(Building_HeroTower& tower, int slot) {
    CardMgr& cards = CardMgr::getSingleton();
    if (cards.m_heroid[static_cast<std::size_t>(slot)] <= 0) {
        tower.setHero(nullptr);
        tower.setRecoverHPInfo(0, 0, 0);
        return;
    }
    const int unitId = cards.getSoldierID(slot);
    if (unitId <= 0) {
        return;
    }
    const engine::Vec2 centre = tower.getCenterPt();
    Person* const hero = addPerson(unitId, static_cast<int>(centre.x), static_cast<int>(centre.y), Person::Normal,
                                   Person::kDefender);
    if (!hero) {
        return;
    }
    hero->placement = Person::AtHome;
    hero->chgDir(kHeroFacing);
    tower.setHero(hero);
    const int bag = cards.getBagID(slot);
    if (const BagItemInfo* const card = cards.getBagItem(bag)) {
        hero->setHP(card->curhp);
    }
    addTowerBonus(*hero, cards.m_towerLevels[static_cast<std::size_t>(slot)]);
    int step = 0;
    int total = 0;
    cards.getRecoverHPInfo(bag, step, total);
    tower.setRecoverHPInfo(bag, step, total);
}

// Creates the defender step by step instead of through addPerson, because the card's colour and
// level go into init and the unit needs a number among the defenders. A slot without a card clears
// the tower's hero; the other early returns leave the tower untouched.
void PlayerScene::placeHeroForBattle(Building_HeroTower& tower, int slot, bool ownCards) {
    const SlotCards cards{CardMgr::getSingleton(), ownCards};
    if (cards.cardId(slot) <= 0) {
        tower.setHero(nullptr);
        return;
    }
    const int unitId = cards.unitId(slot);
    const int bag = cards.bagId(slot);
    if (unitId <= 0 || !cards.isFull(bag)) {
        return;  // a wounded hero stays away from the battle
    }
    const int level = cards.level(slot);
    const engine::RefPtr<Person> hero = PersonMgr::getSingleton().newPerson(unitId + level, this, Person::kDefender);
    if (!hero) {
        return;
    }
    const engine::Vec2 centre = tower.getCenterPt();
    hero->init(unitId, static_cast<int>(centre.x), static_cast<int>(centre.y), Person::Normal, 0, cards.colour(slot),
               level);
    // The counter goes up first: with m_defenderSerial at 4 this hero gets 5.
    hero->warIndex = ++LogicInfo::getSingleton().m_defenderSerial;
    addToPersons(hero.get());
    hero->placement = Person::AtHome;
    hero->chgDir(kHeroFacing);
    hero->homeBuilding = &tower;
    tower.setHero(hero.get());
    // The card's hit points go in before initHeroHP reads them back, so the battle record starts
    // from the card's figure and not from the fresh unit's.
    if (const BagItemInfo* const card = cards.bagEntry(bag)) {
        hero->setHP(card->curhp);
    }
    initHeroHP(slot, hero->unitId, hero->getHP(), Person::kDefender);
    addTowerBonus(*hero, cards.towerLevel(slot));
    // The skill id is skill0 plus the level: a skill0 of 300 at skill level 2 gives 302.
    if (const CardInfo* const row = cards.cards.getNode(cards.cardId(slot))) {
        hero->setAutoSkill(row->skill0 + cards.skillLevel(slot));
    }
}

// The first building that names the slot decides. An empty tower, a building that is no tower, or
// no building for the slot gives false.
bool PlayerScene::isHeroFullHP(int slot) const {
    for (const engine::RefPtr<Building>& building : m_buildings) {
        if (slotOf(*building) != slot) {
            continue;
        }
        const Building_HeroTower* const tower = heroTowerOf(*building);
        const Person* const hero = tower ? tower->getHero() : nullptr;
        return hero && hero->getHP() >= hero->fixMaxHP();
    }
    return false;
}

// Starts or replaces a slot's record; sendHeroHP takes a non-zero unit id as the sign that the
// slot was used. An invalid slot or side is dropped without a message.
void PlayerScene::initHeroHP(int slot, int unitId, int hp, int side) {
    if (!validSlot(slot) || !validSide(side)) {
        return;
    }
    heroSlotIds[side][slot] = unitId;
    heroSlotHP[side][slot] = hp;
}

// Finds the slot by unit id, so the id must be the one given to initHeroHP; a unit without a
// record on that side changes nothing.
void PlayerScene::setHeroHP(int unitId, int hp, int side) {
    if (!validSide(side)) {
        return;
    }
    for (int slot = 0; slot < kHeroSlots; ++slot) {
        if (heroSlotIds[side][slot] == unitId) {
            heroSlotHP[side][slot] = hp;
            return;
        }
    }
}

// The battle mode picks the sides. A real attack reports the attackers against the own bags and
// the defenders against the opponent's. A defence stage reports the defenders against the own
// bags, matching the cards that onHeroUpdate placed.
void PlayerScene::sendHeroHP() {
    const LogicInfo& state = LogicInfo::getSingleton();
    const CardMgr& cards = CardMgr::getSingleton();
    HttpClient& client = HttpClient::getSingleton();
    const auto report = [&](int side, bool ownBags) {
        for (int slot = 0; slot < kHeroSlots; ++slot) {
            if (heroSlotIds[side][slot] != 0) {
                const int bag = ownBags ? cards.getBagID(slot) : cards.getOtherBagID(slot);
                client.chgHeroHP(bag, std::max(heroSlotHP[side][slot], 0));
            }
        }
    };
    if (state.isRealAttackMode() || state.isAttackStage()) {
        report(Person::kAttacker, true);
    }
    if (state.isAttackStageDef()) {
        report(Person::kDefender, true);
    }
    if (state.isRealAttackMode()) {
        report(Person::kDefender, false);
    }
}

void PlayerScene::clearHeroHP() {
    for (engine::WeakPtr<Person>& unit : heroSlotUnits) {
        unit.reset();
    }
    for (int side = 0; side < 2; ++side) {
        std::fill(std::begin(heroSlotIds[side]), std::end(heroSlotIds[side]), 0);
        std::fill(std::begin(heroSlotHP[side]), std::end(heroSlotHP[side]), 0);
    }
}

void PlayerScene::clearHero() {
    removePersons([](const Person& unit) { return unit_id::isHero(unit.unitId); });
    for (engine::WeakPtr<Person>& unit : heroSlotUnits) {
        // Slots whose unit still exists and was not released keep their pointer, so useHeroSkill
        // goes on working for them.
        if (unit && unit->placement == Person::Released) {
            unit.reset();
        }
    }
}

void PlayerScene::useHeroSkill(int slot) {
    if (!validSlot(slot)) {
        return;
    }
    Person* const hero = heroSlotUnits[static_cast<std::size_t>(slot)].get();
    const CardMgr& cards = CardMgr::getSingleton();
    const CardInfo* const row = cards.getNode(cards.getHeroID(slot));
    if (hero && row) {
        // The card's skill at its own level, as the hero's automatic cast uses it.
        hero->useSkill(row->skill0 + cards.getSkillLevel(slot));
    }
}

// The record is compared by address, not by content. The first building carrying it settles the
// answer, which is null when that building is no hero tower.
Building_HeroTower* PlayerScene::findHeroTower(const UserBuildingInfo* record) const {
    if (!record) {
        return nullptr;
    }
    for (const engine::RefPtr<Building>& building : m_buildings) {
        if (building->record == record) {
            return heroTowerOf(*building);
        }
    }
    return nullptr;
}

int PlayerScene::getHerotowerHPCD(const UserBuildingInfo* record) const {
    const Building_HeroTower* const tower = findHeroTower(record);
    return tower ? tower->remainingRecovery() : 0;
}

// Ends the recovery at the server, then on the card, then in the tower. A total of 600 with step
// 450 sends 150 as the remainder; afterwards step equals total, so a second call finds 0 left and
// stops before another request.
void PlayerScene::clearHerotowerHPCD(const UserBuildingInfo* record) {
    Building_HeroTower* const tower = findHeroTower(record);
    Person* const hero = tower ? tower->getHero() : nullptr;
    if (!hero) {
        return;
    }
    const int remaining = tower->recoverTotal - tower->recoverStep;
    if (remaining < 1) {
        return;
    }
    const int full = hero->fixMaxHP();
    HttpClient::getSingleton().updateHeroHP(tower->recoverBagId, remaining, full);
    CardMgr::getSingleton().setFullHP(tower->recoverBagId, full);
    tower->setRecoverHPInfo(tower->recoverBagId, tower->recoverTotal, tower->recoverTotal);
}

void PlayerScene::forgetHeroSlot(const Person* unit) {
    for (engine::WeakPtr<Person>& slot : heroSlotUnits) {
        if (slot.get() == unit) {
            slot.reset();
        }
    }
}

// Takes the towers whose recovery is still running and reports a remainder of 0 with the hero's
// full hit points. Step and total both drop to 0 while the bag id stays.
void PlayerScene::recoverHerotowerHP() {
    for (const engine::RefPtr<Building>& building : m_buildings) {
        Building_HeroTower* const tower = heroTowerOf(*building);
        Person* const hero = tower ? tower->getHero() : nullptr;
        if (hero && tower->remainingRecovery() > 0) {
            HttpClient::getSingleton().updateHeroHP(tower->recoverBagId, 0, hero->fixMaxHP());
            tower->setRecoverHPInfo(tower->recoverBagId, 0, 0);
        }
    }
}

}  // namespace fort
