// The player's changes to the own base: placing and buying, upgrades,
// cancelling and removing obstacles. Local state changes at once and the
// request follows; every refusal is a result code with nothing changed.
#include <algorithm>
#include <memory>

#include "engine/base/Log.h"
#include "fort/building/Building.h"
#include "fort/building/BuildingSelection.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/ConstructionRules.h"
#include "fort/state/ConstructionScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/table/BuildingMgr.h"
#include "fort/task/TaskMgr.h"

namespace fort {

namespace {

using namespace construction;

constexpr const char* kBuiltSound = "building_uplevel.mp3";
// The one id that may be built with no worker free, and the row the price of every further hut is
// worked out from.
constexpr int kFirstWorkerHut = 20201;

// Beginner tasks refreshed when their building is bought (task, id).
constexpr std::pair<int, int> kBuildTasks[] = {
    {10009, 20301}, {10011, 20501}, {10014, 30201}, {10020, 10301}, {10022, 10201},
};
// Beginner tasks refreshed when an upgrade reaches their kind (task, kind).
constexpr std::pair<int, int> kUpgradeTasks[] = {
    {10001, building_id::kGrainField},   {10003, building_id::kGoldMine}, {10008, building_id::kCannon},
    {10017, building_id::kGoldStorage},  {10018, building_id::kGrainStorage}, {10019, building_id::kTownHall},
    {10021, building_id::kCannon},       {10023, building_id::kTownHall},
};

// A refresh is asked for only when the current beginner task is the one this change can complete.
void refreshTaskWhen(bool matches) {
    if (matches) {
        TaskMgr::getSingleton().refresh();
    }
}

bool isBuildTask(int taskId, int id) {
    return std::any_of(std::begin(kBuildTasks), std::end(kBuildTasks),
                       [&](const std::pair<int, int>& task) { return task.first == taskId && task.second == id; });
}

// Compares the kind, not the id, so any level of the building matches.
bool isUpgradeTask(int taskId, int id) {
    return std::any_of(std::begin(kUpgradeTasks), std::end(kUpgradeTasks), [&](const std::pair<int, int>& task) {
        return task.first == taskId && building_id::isKind(id, task.second);
    });
}

}  // namespace

// New changes wait until the older requests have been replayed, or they would reach the server out
// of order. Callers must ask before they spend or alter anything. The operation name is only used
// in the log.
bool journalWaits(const char* operation) {
    if (HttpClient::getSingleton().journalState() != HttpClient::kJournalWaiting) {
        return false;
    }
    engine::logWarning("%s refused: requests of an earlier run wait to be replayed", operation);
    return true;
}

// Creates the record and, if there is a scene, its building. Negative coordinates mean the player
// still has to choose the spot. No money is spent here: that is left to buildBuilding. An unknown
// id adds no record.
void LogicInfo::addBuilding(int id, int x, int y) {
    const BuildingInfo* const row = BuildingMgr::getSingleton().getBuildingInfo(id);
    if (!row) {
        onRefurbishTownhall();
        return;
    }
    auto created = std::make_unique<UserBuildingInfo>();
    created->bid = id;
    created->state = kRecordBuilding;
    created->x = x;
    created->y = y;
    created->timeres = row->resourcePerHour;
    // The reference is taken before the pointer moves into the list. It stays valid because the
    // record lives on the heap and only its owner changes.
    UserBuildingInfo& record = *created;
    m_myBuildings.push_back(std::move(created));
    onAddBuilding(record);
    if (x < 0 || y < 0) {
        // Marks the record as bought but not put down, the state dropUnplacedRecords looks for.
        record.state = kRecordPlaced;
        if (m_constructionScene) {
            m_constructionScene->addBuildingEx(id, &record);
            dropUnplacedRecords(record);
        }
    } else if (m_constructionScene) {
        m_constructionScene->addBuildingEx(id, x, y, &record);
    }
    onRefurbishTownhall();
}

// The scene places one bought building at a time: one still waiting to be
// put down left the map with the next purchase, and its record goes too,
// or it would count against the town hall's limits with nothing to show.
void LogicInfo::dropUnplacedRecords(const UserBuildingInfo& placing) {
    // Collected first and dropped afterwards, since dropping a record changes the list being
    // walked.
    std::vector<const UserBuildingInfo*> left;
    for (const auto& record : m_myBuildings) {
        // Three things must hold: it is not the record being placed now, it was never put down,
        // and no building on the map belongs to it.
        if (record.get() != &placing && record->state == kRecordPlaced && !record->building) {
            left.push_back(record.get());
        }
    }
    for (const UserBuildingInfo* const record : left) {
        dropRecord(m_myBuildings, record);
    }
}

// Puts down the building being placed and pays for it. All checks come before the first change, so
// a refusal costs nothing. When money is short, missing receives the amount lacking.
int LogicInfo::buildBuilding(Building* building, int& missing) {
    missing = 0;
    if (journalWaits("building")) {
        return kBuildRefused;
    }
    if (!building || !building->canBuild()) {
        return kBuildRefused;
    }
    const int id = building->buildingId;
    // The shop offers only what the town hall allows; here the money is spent.
    if (!townhallAllows(id, building->record)) {
        engine::logWarning("building %d refused: the town hall allows no more of its kind", id);
        return kBuildRefused;
    }
    // The hut is exempt, so a player whose workers are all busy can still get one.
    if (id != kFirstWorkerHut && !hasFreeWorker()) {
        return kBuildNoWorker;
    }
    const BuildingInfo& row = building->getBuildingInfo();
    // A worker hut is priced by the number of workers the player has, not by its own row.
    const Price price{row.buildResource, building_id::isWorkerHut(id) ? countCurWorkerBuildingPrice() : row.buildCost};
    const int shortage = shortageOf(price, getMoney(price.moneyCode), missing);
    if (shortage != kBuildDone) {
        return shortage;
    }
    chgMoney(price.moneyCode, -price.amount);
    UserBuildingInfo* const record = building->record;
    // A build time of 0 skips the job: the record goes straight to working, gets its capacities
    // and is reported complete.
    const int seconds = row.buildSeconds();
    if (record) {
        if (seconds != 0) {
            // The job's time is the record's too, so a pause or a finish for
            // gems sees it before the server sends the record back.
            record->state = kRecordBuilding;
            record->lasttime = seconds;
            record->curtime = serverTime();
            building->setTime(seconds, record->lasttime, false);
        } else {
            record->state = kRecordWorking;
            takeCapacities(*record, row);
            onBuildingComplete(*record);
        }
    }
    // The position comes from the building on the map, because a record bought without a spot was
    // created with negative coordinates.
    HttpClient::getSingleton().build(id, building->getLogicX(), building->getLogicY());
    refurbishBaseInfo();
    SoundMgr::getSingleton().playEffect(kBuiltSound);
    if (m_constructionScene) {
        m_constructionScene->buildCurBuilding();
    }
    if (id == m_guideBuildingId) {
        NotifyListenerMgr::getSingleton().onNotify(NotifyId::GuideBuildingBuilt);
    }
    // Walls are left unselected after building.
    if (!building_id::isWall(id) && m_constructionScene) {
        m_constructionScene->selectBuilding(building);
    }
    refreshTaskWhen(isBuildTask(TaskMgr::getSingleton().m_taskId, id));
    return kBuildDone;
}

// Gives up a building before it is paid for, so no money goes back. The record pointer is read
// first, as the scene may let go of the building when it cancels.
void LogicInfo::cancelFirstBuinding(Building* building) {
    if (!building || !building->record) {
        return;
    }
    UserBuildingInfo* const record = building->record;
    if (m_constructionScene) {
        m_constructionScene->cancelCurBuilding();
    }
    dropRecord(m_myBuildings, record);
    onRefurbishTownhall();
}

int LogicInfo::upLevel(Building* building, int& missing) {
    missing = 0;
    if (journalWaits("upgrade")) {
        return kBuildRefused;
    }
    if (!building || !building->canBuild()) {
        return kBuildBadSpot;
    }
    UserBuildingInfo* const record = building->record;
    if (!record || !hasFreeWorker()) {
        return kBuildNoWorker;
    }
    // The levels of a building have consecutive ids, so 20301 upgrades to 20302. No row for the
    // next id means there is no further level.
    const BuildingInfo* const next = BuildingMgr::getSingleton().getBuildingInfo(record->bid + 1);
    if (!next) {
        return kBuildRefused;
    }
    const Price price{next->buildResource, next->buildCost};
    const int shortage = shortageOf(price, getMoney(price.moneyCode), missing);
    if (shortage != kBuildDone) {
        return shortage;
    }
    chgMoney(price.moneyCode, -price.amount);
    // Sent before turnToLevel changes the record, so the server gets the id the upgrade starts
    // from.
    HttpClient::getSingleton().levelupBuilding(record->bid, record->x, record->y);
    // True means the new level needs no time, and the completion is handled right here.
    if (turnToLevel(*record, *next, serverTime())) {
        onBuildingComplete(*record);
    }
    if (m_constructionScene) {
        m_constructionScene->onUpdateBuilding(record);
    }
    if (m_buildingSelection) {
        m_buildingSelection->onBuildingSelect(true, record);
    }
    refurbishBaseInfo();
    refreshTaskWhen(isUpgradeTask(TaskMgr::getSingleton().m_taskId, record->bid));
    return kBuildDone;
}

// Upgrades a line of walls for one sum. The caller works out gold for the whole line, and it is
// checked and charged once. One free worker is enough for all of them.
int LogicInfo::upLevel(const std::vector<Building*>& walls, int gold, int& missing) {
    missing = 0;
    if (journalWaits("wall-line upgrade")) {
        return kBuildRefused;
    }
    if (!hasFreeWorker()) {
        return kBuildNoWorker;
    }
    const int shortage = shortageOf(Price{MoneyCode::Gold, gold}, getMoney(MoneyCode::Gold), missing);
    if (shortage != kBuildDone) {
        return shortage;
    }
    chgMoney(MoneyCode::Gold, -gold);
    const BuildingMgr& table = BuildingMgr::getSingleton();
    for (Building* const wall : walls) {
        UserBuildingInfo* const record = wall ? wall->record : nullptr;
        const BuildingInfo* const next = record ? table.getBuildingInfo(record->bid + 1) : nullptr;
        // Skips a null wall, a wall without a record and one that is already at its last level.
        if (!next) {
            continue;
        }
        // One request per wall, again with the old id, before the record changes.
        HttpClient::getSingleton().levelupBuilding(record->bid, record->x, record->y);
        turnToLevel(*record, *next, serverTime());
        if (m_constructionScene) {
            m_constructionScene->onUpdateBuilding(record);
        }
    }
    refurbishBaseInfo();
    TaskMgr::getSingleton().refresh();
    return kBuildDone;
}

void LogicInfo::cancelBuild(Building* building) {
    UserBuildingInfo* const record = building ? building->record : nullptr;
    if (!record || journalWaits("cancelling")) {
        return;
    }
    const BuildingMgr& table = BuildingMgr::getSingleton();
    // The id below tells the two cases apart. If it has no row, this is a first level and the
    // building goes altogether; if it has one, the record returns to that level.
    const BuildingInfo* const previous = table.getBuildingInfo(record->bid - 1);
    const BuildingInfo* const current = table.getBuildingInfo(record->bid);
    if (!previous && !current) {
        return;
    }
    const BuildingInfo& row = building->getBuildingInfo();
    // Half the cost goes back, rounded down by the integer division: a cost of 75 returns 37.
    chgMoney(row.buildResource, row.buildCost / 2);
    if (!previous) {
        HttpClient::getSingleton().removeBuilding(record->bid, record->x, record->y);
        // The record leaves the list but stays alive in dropped until the end of the block, so the
        // scene can still be handed the pointer.
        std::unique_ptr<UserBuildingInfo> dropped = takeRecord(m_myBuildings, record);
        if (m_constructionScene) {
            m_constructionScene->onRemoveBuilding(record);
        }
    } else {
        HttpClient::getSingleton().cancelLevelupBuilding(record->bid, record->x, record->y);
        returnToLevel(*record, *previous, serverTime());
        if (m_constructionScene) {
            m_constructionScene->onUpdateBuilding(record);
        }
        if (m_buildingSelection) {
            m_buildingSelection->onBuildingSelect(true, record);
        }
    }
    refurbishBaseInfo();
    // A removed or lowered building may change what the town hall allows.
    onRefurbishTownhall();
}

// Clears an obstacle for its price. The record's own time fields then run the removal as a job, so
// it keeps a worker busy like any building does.
int LogicInfo::removeBuilding(Building* building, int& missing) {
    missing = 0;
    if (journalWaits("obstacle removal")) {
        return kBuildRefused;
    }
    if (!building) {
        return kBuildRefused;
    }
    UserBuildingInfo* const record = building->record;
    // Without a record there is nothing to clear: the call counts as done and costs nothing.
    if (!record) {
        return kBuildDone;
    }
    if (!hasFreeWorker()) {
        return kBuildNoWorker;
    }
    const BuildingInfo* const row = BuildingMgr::getSingleton().getBuildingInfo(building->buildingId);
    if (!building->isObstacle() || !row) {
        return kBuildRefused;
    }
    const Price price{row->buildResource, row->buildCost};
    const int shortage = shortageOf(price, getMoney(price.moneyCode), missing);
    if (shortage != kBuildDone) {
        return shortage;
    }
    chgMoney(price.moneyCode, -price.amount);
    HttpClient::getSingleton().removeBuilding(building->buildingId, building->getLogicX(), building->getLogicY());
    record->lasttime = row->buildSeconds();
    record->curtime = serverTime();
    // With a time to wait, the obstacle stays on the map as a running job. With none, it goes at
    // once.
    if (record->lasttime != 0) {
        record->state = kRecordBuilding;
        takeProduction(*record, *row);
        if (m_constructionScene) {
            m_constructionScene->onUpdateBuilding(record);
        }
        if (m_buildingSelection) {
            m_buildingSelection->onBuildingSelect(true, record);
        }
    } else {
        // The record is destroyed inside this call, so it must not be used after it. The
        // coordinates are passed by value.
        onRemoveOtherOK(record->x, record->y);
    }
    refurbishBaseInfo();
    return kBuildDone;
}

// Finds the obstacle by its spot, so the caller needs no record. The achievement is counted even
// when nothing is found there.
void LogicInfo::onRemoveOtherOK(int x, int y) {
    onAchievement_RemoveOtherOK();
    UserBuildingInfo* const record = findBuilding(x, y);
    if (!record) {
        return;
    }
    // Ownership is held here until the scene has removed its building, so the pointer passed on
    // stays valid.
    std::unique_ptr<UserBuildingInfo> dropped = takeRecord(m_myBuildings, record);
    if (m_constructionScene) {
        m_constructionScene->onRemoveBuilding(record);
    }
}

// The cost in the hut's row is only the starting point; the number of workers decides the rest.
// The price is 0 if the table has no such row.
int LogicInfo::countCurWorkerBuildingPrice() const {
    const BuildingInfo* const hut = BuildingMgr::getSingleton().getBuildingInfo(kFirstWorkerHut);
    return hut ? workerHutPrice(hut->buildCost, m_myInfo.workers) : 0;
}

// Matches only the exact spot stored in the record, not other tiles the building covers. The list
// keeps ownership, so the pointer is good only until that record is dropped.
UserBuildingInfo* LogicInfo::findBuilding(int x, int y) const {
    for (const auto& record : m_myBuildings) {
        if (record->x == x && record->y == y) {
            return record.get();
        }
    }
    return nullptr;
}

// A town hall whose record is in the building state does not count as complete.
bool LogicInfo::isTownHallComplete() const {
    return std::any_of(m_myBuildings.begin(), m_myBuildings.end(), [](const auto& record) {
        return building_id::isTownHall(record->bid) && record->state == kRecordWorking;
    });
}

std::string LogicInfo::getBuildingTime(int id) {
    const BuildingInfo* const row = BuildingMgr::getSingleton().getBuildingInfo(id);
    // An unknown id gives the text for a time of zero, not an empty or failed result.
    return row ? buildTimeText(row->buildTimeD, row->buildTimeH, row->buildTimeM) : buildTimeText(0, 0, 0);
}

void LogicInfo::procGuideBuilding() {
    m_guideBuildingId = 0;
}

void LogicInfo::onSceneInit_Guide() {
    procGuideBuilding();
    if (m_guideBuildingId < 1) {
        return;
    }
    const bool built = std::any_of(m_myBuildings.begin(), m_myBuildings.end(), [this](const auto& record) {
        return record->bid == m_guideBuildingId && record->state == kRecordWorking;
    });
    if (built) {
        NotifyListenerMgr::getSingleton().onNotify(NotifyId::GuideBuildingBuilt);
    }
}

}  // namespace fort
