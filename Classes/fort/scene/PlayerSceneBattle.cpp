// Deploying attackers, the battle-only steps of the tick, replay playback.
//
// A raid and its replay run the same simulation from the same start: the
// same base, the random numbers restarted at the fight's first command
// point, fixed steps. The player's commands arrive between steps and wait
// for the step's command point; a replay carries out its recorded commands
// at that same point, so a replay of a log this client recorded is the raid
// again, step for step. The simulation decides the rest (targets, automatic
// skills, knock-backs) in both; a replay forces the outcomes its log records
// (destructions, kills) only at the end of the step and only where its own
// simulation did not reach them, so a log recorded elsewhere still plays and
// ends as it was recorded.
#include <algorithm>

#include "engine/base/Log.h"
#include "fort/battle/BattleRules.h"
#include "fort/battle/DefenceStageMgr.h"
#include "fort/battle/DeployArea.h"
#include "fort/battle/RandMgr.h"
#include "fort/building/Building.h"
#include "fort/card/CardInfo.h"
#include "fort/card/CardMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/unit/Person.h"
#include "fort/unit/PersonMgr.h"
#include "fort/unit/UnitIds.h"
#include "fort/util/PlainRand.h"
#include "lumen/world/WorldSceneNode.h"

namespace fort {

namespace {

constexpr int kGrid = PlayerScene::kGridSize;
constexpr int kDropSpread = 2;
// Drops are allowed on these rows and columns whatever the no-deploy map says.
constexpr int kFreeDropLine = 80;
constexpr int kWaveEveryMs = 10000;

void notify(int id) {
    NotifyListenerMgr::getSingleton().onNotify(id);
}

bool onGrid(int x, int y) {
    return x >= 0 && x < kGrid && y >= 0 && y < kGrid;
}

bool isFightMode(const LogicInfo& state) {
    return state.isRealAttackMode() || state.isAttackStage();
}

// The drop test reads the no-deploy map one cell down and right of the tile.
bool dropAllowedAt(const MapData& noDeploy, int x, int y) {
    return noDeploy.get(x + 1, y + 1) == 0 || x == 0 || y == 0 || x == kFreeDropLine || y == kFreeDropLine;
}

// A unit's standing in the battle: alive and on the map.
bool isStanding(const Person& unit) {
    return unit.placement != Person::Released && !unit.isEmptyHP();
}

// What countBuildingNums counts.
bool standsForDestruction(const engine::RefPtr<Building>& building) {
    return !building->isEmptyHP() && building->kind != Building::kWall &&
           building_id::isDestructible(building->buildingId);
}

// What countSoldierNums counts.
bool isFightingSoldier(const engine::RefPtr<Person>& unit) {
    return unit->placement != Person::OnTower && isStanding(*unit) && !unit_id::isVillager(unit->unitId);
}

}  // namespace

// ----- deploying ---------------------------------------------------------------

void PlayerScene::onDropSoldier2Attack(int screenX, int screenY) {
    engine::Vec2 tile;
    if (!screenToTile(tile, static_cast<float>(screenX), static_cast<float>(screenY))) {
        return;
    }
    dropAtTile(static_cast<int>(tile.x), static_cast<int>(tile.y));
}

bool PlayerScene::dropAtTile(int x, int y) {
    if (deployUnitId < 1 || !onGrid(x, y) || !dropAllowedAt(m_noDeployMap, x, y)) {
        return false;
    }
    SceneBattle::Command command;
    command.kind = SceneBattle::CommandKind::kDrop;
    command.unitId = deployUnitId;
    command.x = x;
    command.y = y;
    m_battle.commands.push_back(command);
    return true;
}

void PlayerScene::queueHeroSkill(int slot) {
    SceneBattle::Command command;
    command.kind = SceneBattle::CommandKind::kHeroSkill;
    command.slot = slot;
    m_battle.commands.push_back(command);
}

void PlayerScene::queueRetreat() {
    SceneBattle::Command command;
    command.kind = SceneBattle::CommandKind::kRetreat;
    m_battle.commands.push_back(command);
}

void PlayerScene::fixDropPosition(int& x, int& y) {
    int candidates[(2 * kDropSpread + 1) * (2 * kDropSpread + 1)][2];
    int count = 0;
    for (int i = -kDropSpread; i <= kDropSpread; ++i) {
        for (int j = -kDropSpread; j <= kDropSpread; ++j) {
            const int cx = x + i;
            const int cy = y + j;
            // A cell off the grid is no place to drop a unit.
            if (!onGrid(cx, cy) || !onGrid(cx + 1, cy + 1)) {
                continue;
            }
            if (m_noDeployMap.get(cx + 1, cy + 1) == 0 || cx == 0 || cy == 0) {
                candidates[count][0] = cx;
                candidates[count][1] = cy;
                ++count;
            }
        }
    }
    // One draw whatever the candidates: a replay, which takes the cell from
    // the log, draws it too.
    const int pick = PlainRand::shared().next();
    if (count > 0) {
        x = candidates[pick % count][0];
        y = candidates[pick % count][1];
    }
}

Person* PlayerScene::dropPerson2Attack(int unitId, int x, int y) {
    if (!villagersFled) {
        villagersFled = true;
        runawayNeutral();
    }
    const int level = unitId % 100;
    const int base = unitId - level;
    const engine::RefPtr<Person> unit = PersonMgr::getSingleton().newPerson(unitId, this, Person::kAttacker);
    if (!unit) {
        return nullptr;
    }
    const CardMgr& cards = CardMgr::getSingleton();
    const int skill2 = cards.getHeroSkill2WithSoldierID(base);
    const int colour = cards.getColorWithSoldierID(base);
    PlainRand& rand = PlainRand::shared();
    const int offsetX = 10 - rand.next() % 20;
    const int offsetY = 10 - rand.next() % 20;
    unit->tileOffset = engine::Vec2(static_cast<float>(offsetX), static_cast<float>(offsetY));
    unit->init(unitId, x, y, Person::DropDown, skill2, colour, level);
    if (unit->phase == Person::Retarget) {
        unit->phase = Person::None;
    }
    const int slot = onInitHero(base, unit.get(), 0);
    if (slot > 0) {
        const int cardId = cards.getHeroID(slot - 1);
        if (const CardInfo* const card = cards.getNode(cardId)) {
            unit->setAutoSkill(card->skill0 + cards.getSkillLevel(slot - 1));
        }
    }
    if (unit_id::isHealer(base)) {
        unit->nextAttack();
    } else {
        nextAttackBuildingOnDrop(unit.get());
    }
    LogicInfo& state = LogicInfo::getSingleton();
    unit->warIndex = ++state.m_attackerSerial;
    addToPersons(unit.get());
    return unit.get();
}

void PlayerScene::rebuildMapArea(bool battle) {
    if (!battle) {
        m_astar.rebuildMapArea();
    }
    for (int y = 0; y < kGrid; ++y) {
        for (int x = 0; x < kGrid; ++x) {
            const std::string piece = noDeployPieceName(m_noDeployMap, x, y, battle);
            if (!piece.empty()) {
                setAreaSpr(x, y, piece, battle);
            }
        }
    }
}

void PlayerScene::resetBattle() {
    m_battle = SceneBattle{};
    m_waveTimer = 0;
    m_waveCount = 0;
}

// ----- the target-change watch (tick step 14) ----------------------------------------

PlayerScene::WatchedTarget PlayerScene::watchTarget(const Person& unit) const {
    WatchedTarget watched;
    watched.on = unit.side != Person::kVillager && isStanding(unit) && unit.isVisible();
    if (const BaseObj* const target = unit.target.get()) {
        if (target->getObjType() == BaseObj::kBuilding) {
            watched.kind = FightTarget::kBuilding;
            watched.index = static_cast<const Building*>(target)->sceneIndex;
        } else {
            watched.kind = FightTarget::kUnit;
            watched.index = static_cast<const Person*>(target)->warIndex;
        }
    }
    return watched;
}

void PlayerScene::recordTargetChange(const Person& unit, const WatchedTarget& before) {
    const WatchedTarget after = watchTarget(unit);
    if (!before.on || !after.on || unit.placement == Person::OnTower) {
        return;
    }
    if (after.kind == before.kind && after.index == before.index) {
        return;
    }
    LogicInfo& state = LogicInfo::getSingleton();
    const int kind = static_cast<int>(after.kind);
    if (unit.side == Person::kDefender) {
        state.onAddCtrl_chgDefDest(unit.warIndex, kind, after.index);
    } else {
        state.onAddCtrl_chgAtkDest(unit.warIndex, kind, after.index);
    }
}

// ----- counts and the stop ---------------------------------------------------------

int PlayerScene::countBuildingNums() const {
    return static_cast<int>(std::count_if(m_buildings.begin(), m_buildings.end(), standsForDestruction));
}

int PlayerScene::countSoldierNums(int side) const {
    const std::vector<engine::RefPtr<Person>>& units = getPersons(side);
    return static_cast<int>(std::count_if(units.begin(), units.end(), isFightingSoldier));
}

bool PlayerScene::hasBuildingLeft() const {
    return std::any_of(m_buildings.begin(), m_buildings.end(), standsForDestruction);
}

bool PlayerScene::hasSoldierLeft(int side) const {
    const std::vector<engine::RefPtr<Person>>& units = getPersons(side);
    return std::any_of(units.begin(), units.end(), isFightingSoldier);
}

void PlayerScene::onStopAttack() {
    // Every stop ends alike (the end test, the retreat, the time, a replay's
    // end), so a replay ends as its raid did.
    onWarEnd();
    chg2Win(Person::kAttacker);
    for (int side = Person::kAttacker; side <= Person::kDefender; ++side) {
        for (const engine::RefPtr<Person>& unit : getPersons(side)) {
            unit->chgState(Person::Normal);
        }
    }
}

void PlayerScene::chg2Win(int side) {
    for (const engine::RefPtr<Person>& unit : getPersons(side)) {
        if (isStanding(*unit)) {
            unit->chg2Win();
        }
    }
}

// ----- the battle's steps ------------------------------------------------------------

bool PlayerScene::stepDefenceStage(int ms) {
    LogicInfo& state = LogicInfo::getSingleton();
    // No scouting here: the fight (its total, clock and random numbers)
    // begins with the stage, and ends, as every fight does, with its time.
    if (!state.m_fightStopped && !state.m_fightBegun) {
        state.beginFight();
    }
    if (!state.m_fightStopped && state.fightClock() >= SceneBattle::kFightMs) {
        state.onStopAttack(false);
        notify(NotifyId::BattleOver);
        return false;
    }
    m_waveTimer += ms;
    if (m_waveTimer >= kWaveEveryMs) {
        m_waveTimer = 0;
        ++m_waveCount;
        spawnWave();
        DefenceStageMgr::getSingleton().onDropSoldierEnd();
    }
    if (!state.m_fightStopped && state.isFinishAttack()) {
        state.onStopAttack(false);
        notify(NotifyId::BattleOver);
    }
    return !state.m_fightStopped;
}

void PlayerScene::spawnWave() {
    const DefenceStageInfo* const row =
        DefenceStageMgr::getSingleton().getNode(LogicInfo::getSingleton().m_stageId - DefenceStageMgr::kStageIdBase);
    if (!row) {
        return;
    }
    PlainRand& rand = PlainRand::shared();
    const auto edgeTile = [&rand](int& x, int& y) {
        const int edge = rand.next() % 4;
        const int p = rand.next() % kGrid;
        const int tiles[4][2] = {{0, p}, {p, 0}, {kGrid - 1, p}, {p, kGrid - 1}};
        x = tiles[edge][0];
        y = tiles[edge][1];
    };
    for (int slot = 0; slot < DefenceStageInfo::kSoldierSlots; ++slot) {
        if (row->soldierIds[slot] < 1) {
            continue;
        }
        for (int i = 0; i < row->soldierNums[slot]; ++i) {
            int x = 0;
            int y = 0;
            edgeTile(x, y);
            dropPerson2Attack(row->soldierIds[slot], x, y);
        }
    }
    for (int slot = 0; slot < DefenceStageInfo::kHeroSlots; ++slot) {
        const int hero = row->heroIds[slot];
        if (hero < 1) {
            continue;
        }
        const int level = unit_id::levelOf(hero);
        int x = 0;
        int y = 0;
        edgeTile(x, y);
        addHero(hero, Person::kAttacker, x, y, level / 5, level, unit_id::heroSkillId(hero, row->heroLevels[slot]));
    }
}

bool PlayerScene::stepFightEnd() {
    LogicInfo& state = LogicInfo::getSingleton();
    if (!state.m_fightStopped && state.isFinishAttack()) {
        // The battle screen, when there is one, learns of it as the stop is made.
        state.onStopAttack(false);
        notify(NotifyId::BattleOver);
    }
    return !state.m_fightStopped;
}

bool PlayerScene::stepBattleCommands(int ms) {
    LogicInfo& state = LogicInfo::getSingleton();
    if (m_replayPlaying) {
        stepReplay(ms);
        return !state.m_fightStopped;
    }
    if (!isFightMode(state)) {
        m_battle.commands.clear();
        return true;
    }
    if (state.m_fightStopped) {
        m_battle.commands.clear();
        return false;
    }
    if (!state.m_fightBegun) {
        // The fight begins with the first command, or when scouting is over;
        // until then the base waits as it was laid out.
        m_battle.scoutingMs += ms;
        if (m_battle.commands.empty() && m_battle.scoutingMs < SceneBattle::kScoutingMs) {
            return false;
        }
        state.beginFight();
    } else if (!m_battle.fightStarted) {
        // Begun between steps (the battle screen's own scouting timer): the
        // random numbers start again here, where a replay starts them.
        RandMgr::getSingleton().initRandWar();
        PlainRand::shared().restart(LogicInfo::kBattlePlainRandStart);
    }
    m_battle.fightStarted = true;
    if (state.fightClock() >= SceneBattle::kFightMs) {
        state.onStopAttack(false);
    }
    runPlayerCommands(ms);
    return !state.m_fightStopped;
}

void PlayerScene::runPlayerCommands(int ms) {
    LogicInfo& state = LogicInfo::getSingleton();
    std::vector<SceneBattle::Command> waiting;
    for (const SceneBattle::Command& command : m_battle.commands) {
        switch (command.kind) {
            case SceneBattle::CommandKind::kDrop: {
                deployUnitId = command.unitId;
                int x = command.x;
                int y = command.y;
                // A drop that deploys nothing draws nothing, as its replay
                // (which has no record of it) does not.
                if (state.canDeploy(command.unitId)) {
                    fixDropPosition(x, y);
                }
                state.dropSoldier2Fight(x, y);
                break;
            }
            case SceneBattle::CommandKind::kHeroSkill: {
                const Person* const hero =
                    command.slot >= 0 && command.slot < 7 ? heroSlotUnits[command.slot].get() : nullptr;
                const CardMgr& cards = CardMgr::getSingleton();
                const CardInfo* const card = cards.getNode(cards.getHeroID(command.slot));
                // Cast where the hero's own automatic cast of the same skill
                // falls in this step, a replay could not tell the two
                // apart: the player's waits a step.
                if (hero && card) {
                    FightCommand cast;
                    cast.kind = FightCommand::Kind::kAttackerSkill;
                    cast.index = hero->warIndex;
                    cast.a = card->skill0 + cards.getSkillLevel(command.slot);  // what useHeroSkill casts
                    if (!isPlayerSkillCast(cast, ms)) {
                        waiting.push_back(command);
                        break;
                    }
                }
                useHeroSkill(command.slot);
                break;
            }
            case SceneBattle::CommandKind::kRetreat:
                state.onStopAttack(false);
                break;
        }
    }
    m_battle.commands = std::move(waiting);
}

void PlayerScene::endBattleStep(int ms) {
    LogicInfo& state = LogicInfo::getSingleton();
    if (m_replayPlaying) {
        forceOutcomes();
        m_replayClock += ms;
        state.advanceFightClock(ms);
        return;
    }
    const bool fights = isFightMode(state) || state.isAttackStageDef();
    if (fights && state.m_fightBegun && !state.m_fightStopped) {
        state.advanceFightClock(ms);
    }
}

// ----- replay playback ---------------------------------------------------------------

void PlayerScene::onReplay() {
    setReplaySpeed(1);
    m_replayClock = 0;
    m_replayPlaying = true;
    m_battle = SceneBattle{};
    m_battle.cursor.start(LogicInfo::getSingleton().m_fightLog);
    m_replayIndex = m_battle.cursor.position();
}

void PlayerScene::onStopReplay() {
    setReplaySpeed(1);
    m_replayClock = 0;
    m_replayPlaying = false;
    m_replayIndex = 0;
    m_battle = SceneBattle{};
}

void PlayerScene::setReplaySpeed(int speed) {
    // The tick spends speed x the frame time in fixed steps; the engine's own
    // clock keeps its pace (effects outside the battle are not hurried).
    replaySpeed = speed == 2 || speed == 4 ? speed : 1;
}

void PlayerScene::stepReplay(int ms) {
    if (!m_battle.replayStarted) {
        // The fight's first command point, as in the raid.
        m_battle.replayStarted = true;
        RandMgr::getSingleton().initRandWar();
        PlainRand::shared().restart(LogicInfo::kBattlePlainRandStart);
    }
    if (m_battle.cursor.finished()) {
        endReplay();
        return;
    }
    while (const std::optional<FightCommand> command = m_battle.cursor.next(m_replayClock)) {
        m_replayIndex = m_battle.cursor.position();
        switch (command->kind) {
            case FightCommand::Kind::kDeploy:
                replayDeploy(*command);
                break;
            case FightCommand::Kind::kAttackerSkill:
                if (isPlayerSkillCast(*command, ms)) {
                    if (Person* const hero = findPersonWithIndex(Person::kAttacker, command->index)) {
                        hero->useSkill(command->a);
                    }
                }
                break;
            case FightCommand::Kind::kDestroyBuilding:
            case FightCommand::Kind::kKillAttacker:
            case FightCommand::Kind::kKillDefender:
                m_battle.outcomes.push_back(*command);
                break;
            case FightCommand::Kind::kEnd:
                endReplay();
                return;
            default:
                // Targets, hero releases, knock-backs and the defenders'
                // skills: the simulation decides them as the raid did.
                break;
        }
    }
}

void PlayerScene::replayDeploy(const FightCommand& command) {
    // The raid drew its drop spread here; the cell comes from the log.
    PlainRand::shared().next();
    const int x = std::clamp(static_cast<int>(command.a), 0, kGrid - 1);
    const int y = std::clamp(static_cast<int>(command.b), 0, kGrid - 1);
    dropPerson2Attack(command.unitId, x, y);
}

bool PlayerScene::isPlayerSkillCast(const FightCommand& command, int ms) const {
    const Person* const hero = findPersonWithIndex(Person::kAttacker, command.index);
    if (!hero || hero->autoSkill != command.a || hero->autoSkillCd <= 0) {
        return true;
    }
    // The hero's own cast of that skill comes in this step's unit step.
    return hero->autoSkillRemain - static_cast<float>(ms) / 1000.0f > 0;
}

void PlayerScene::forceOutcomes() {
    for (const FightCommand& outcome : m_battle.outcomes) {
        if (outcome.kind == FightCommand::Kind::kDestroyBuilding) {
            if (Building* const building = findBuildingWithIndex(outcome.index)) {
                if (!building->isEmptyHP()) {
                    building->chgHP(-building->getHP(), false, true);
                }
            }
            continue;
        }
        const int side = outcome.kind == FightCommand::Kind::kKillAttacker ? Person::kAttacker : Person::kDefender;
        if (Person* const unit = findPersonWithIndex(side, outcome.index)) {
            if (isStanding(*unit)) {
                unit->chgHP(-unit->getHP(), false, true);
            }
        }
    }
    m_battle.outcomes.clear();
}

void PlayerScene::endReplay() {
    LogicInfo& state = LogicInfo::getSingleton();
    if (state.m_fightStopped) {
        return;
    }
    state.m_fightStopped = true;
    // The stars of the destruction, as the raid's stop gave them.
    state.m_fightStars = battle_rules::starsAtStop(state.m_fightStars, state.m_fightScore.ratio);
    onStopAttack();
    notify(NotifyId::ReplayEnded);
}

}  // namespace fort
