// Battles: finding an opponent, visiting, stages, deploying on the troop bar,
// hero skills, the retreat, going home, the battle logs' replays and their
// speed, through the same calls into the player state, the map scene and the
// dialog host that the battle screens make (the scene-change splash on the
// way out and home, the battle HUD, the result screen), so a script sees what
// a player sees. Tiles are 0-based. Commands that ask the server wait (up to
// kAnswerSeconds) for its answer.
#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "fort/battle/DefenceStageMgr.h"
#include "fort/card/CardMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListener.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "host/script/NotifyWaiter.h"
#include "host/script/ScriptCommands.h"
#include "host/script/ScriptDriver.h"
#include "lumen/world/WorldSceneNode.h"
#include "shell/GameWorld.h"

namespace host::script {

namespace {

using fort::LogicInfo;
using fort::PlayerScene;

constexpr int kFramesPerSecond = 60;
constexpr int kAnswerSeconds = 15;
constexpr int kGrid = PlayerScene::kGridSize;
// The world point of a tile's centre, from the lower-left corner of its picture box.
constexpr float kTileCentreX = 28;
constexpr float kTileCentreY = 21;

// Frames until the condition holds; false when the time ran out or the game ended.
bool waitUntil(ScriptContext& context, const std::function<bool()>& done, int seconds = kAnswerSeconds) {
    for (int frame = 0; frame < seconds * kFramesPerSecond; ++frame) {
        if (done()) {
            return true;
        }
        if (!context.runFrames(1)) {
            return false;
        }
    }
    return done();
}

// The dialog host, when the game has one (not in every test).
GameWorld* dialogHost() {
    return PlayerScene::getSingleton().gameWorld.get();
}

// The splash the screens show while the server is asked: outbound (0) or home (1).
void showSplash(int mode) {
    if (GameWorld* const world = dialogHost()) {
        world->showChgScene(mode);
    }
}

// The mode the server's answer puts, then the splash gone (the battle HUD or
// overlay it hands over to is up).
CommandResult waitForMode(ScriptContext& context, int mode, const std::string& what) {
    LogicInfo& state = LogicInfo::getSingleton();
    if (!waitUntil(context, [&state, mode] { return state.m_gameMode == mode; })) {
        return CommandResult::fail("no " + what + " came from the server");
    }
    if (!waitUntil(context, [] {
            const GameWorld* const world = dialogHost();
            return !world || !world->chgScene;
        })) {
        return CommandResult::fail("the scene-change splash stayed up");
    }
    return CommandResult::ok();
}

// A battle starts from the own base: right after one, the base is still on
// its way back (a new login), and the game refuses outings until it is home;
// a script waits for it as a player would.
bool homeAgain(ScriptContext& context) {
    const LogicInfo& state = LogicInfo::getSingleton();
    const auto home = [&state] {
        const GameWorld* const world = dialogHost();
        return state.isNormalMode() && state.m_homeLoaded && (!world || !world->chgScene);
    };
    if (state.m_gameMode != LogicInfo::kModeWaiting && !home()) {
        return false;  // in a battle, a replay or a visit: nothing to wait for
    }
    return waitUntil(context, home);
}

CommandResult notHome() {
    return CommandResult::fail("the own base is not home (a battle, replay or visit is on; home first)");
}

bool readTile(const Args& args, std::size_t first, int& x, int& y) {
    return readInt(args[first], x) && readInt(args[first + 1], y) && x >= 0 && x < kGrid && y >= 0 && y < kGrid;
}

bool inFight(const LogicInfo& state) {
    return state.isRealAttackMode() || state.isAttackStage() || state.isAttackStageDef();
}

CommandResult notInFight() {
    return CommandResult::fail("no raid or stage is being fought");
}

// ----- into a battle ---------------------------------------------------------

CommandResult raid(ScriptContext& context, const Args&) {
    if (!homeAgain(context)) {
        return notHome();
    }
    LogicInfo& state = LogicInfo::getSingleton();
    // The attack menu shows the splash only for a search it can pay.
    const int price = state.getFindGold();
    if (state.m_myInfo.gold < price) {
        return CommandResult::fail("the search costs " + std::to_string(price) + " gold");
    }
    showSplash(0);
    state.findAttackUser();
    return waitForMode(context, LogicInfo::kModeRaid, "opponent");
}

CommandResult attack(ScriptContext& context, const Args& args) {
    int uid = 0;
    if (!readInt(args[0], uid) || uid < 1) {
        return CommandResult::fail("UID is a player's id");
    }
    if (!homeAgain(context)) {
        return notHome();
    }
    showSplash(0);
    LogicInfo::getSingleton().findAttackUserEx(uid);
    return waitForMode(context, LogicInfo::kModeRaid, "opponent");
}

CommandResult visit(ScriptContext& context, const Args& args) {
    int uid = 0;
    if (!readInt(args[0], uid) || uid < 1) {
        return CommandResult::fail("UID is a player's id");
    }
    if (!homeAgain(context)) {
        return notHome();
    }
    showSplash(0);
    LogicInfo::getSingleton().viewUserEx(uid);
    return waitForMode(context, LogicInfo::kModeVisit, "base to visit");
}

CommandResult stage(ScriptContext& context, int id) {
    if (!homeAgain(context)) {
        return notHome();
    }
    showSplash(0);
    LogicInfo::getSingleton().attackStage(id);
    const int mode = id < 1000 ? LogicInfo::kModeStage : LogicInfo::kModeDefenceStage;
    return waitForMode(context, mode, "stage");
}

CommandResult campaign(ScriptContext& context, const Args& args) {
    int id = 0;
    if (!readInt(args[0], id) || id < 1 || id > 999) {
        return CommandResult::fail("N is a campaign stage, 1 to 999");
    }
    return stage(context, id);
}

CommandResult defend(ScriptContext& context, const Args& args) {
    constexpr int kBase = fort::DefenceStageMgr::kStageIdBase;
    int row = 0;
    // The stage id is the row plus 1000, which must still be an int.
    if (!readInt(args[0], row) || row < 1 || row > INT_MAX - kBase) {
        return CommandResult::fail("N is a defence stage's row, 1 to " + std::to_string(INT_MAX - kBase));
    }
    return stage(context, kBase + row);
}

// Entry N (1 the newest) of a battle-log list, asked for afresh.
const fort::FightMsg* logEntry(ScriptContext& context, bool attacks, int n, std::string& why) {
    LogicInfo& state = LogicInfo::getSingleton();
    fort::HttpClient& client = fort::HttpClient::getSingleton();
    std::vector<fort::FightMsg>& list = attacks ? state.m_attackLogs : state.m_defenceLogs;
    const NotifyWaiter arrived(fort::NotifyId::BattleLogArrived);
    if (attacks) {
        client.requestMyBattleLog();
    } else {
        client.requestBattleLog();
    }
    if (!waitUntil(context, [&arrived] { return arrived.seen(); })) {
        why = "the battle log did not come";
        return nullptr;
    }
    if (n < 1 || static_cast<std::size_t>(n) > list.size()) {
        why = "the " + std::string(attacks ? "attack" : "defence") + " log has " + std::to_string(list.size()) +
              " entries";
        return nullptr;
    }
    return &list[static_cast<std::size_t>(n - 1)];
}

CommandResult revenge(ScriptContext& context, const Args& args) {
    int n = 0;
    if (!readInt(args[0], n)) {
        return CommandResult::fail("N is an entry of the defence log, 1 the newest");
    }
    if (!homeAgain(context)) {
        return notHome();
    }
    std::string why;
    const fort::FightMsg* const entry = logEntry(context, false, n, why);
    if (!entry) {
        return CommandResult::fail(why);
    }
    if (entry->isattack != 0) {
        return CommandResult::fail("that attack has been answered already");
    }
    LogicInfo& state = LogicInfo::getSingleton();
    const int logid = entry->logid;
    showSplash(0);
    state.findAttackUserFC(entry->score.attacker.uid, logid);
    state.revenge(logid);
    return waitForMode(context, LogicInfo::kModeRaid, "opponent");
}

// Entry N of the attack or the defence log watched again.
CommandResult watch(ScriptContext& context, bool attacks, const std::string& number) {
    int n = 0;
    if (!readInt(number, n)) {
        return CommandResult::fail(std::string("N is an entry of the ") + (attacks ? "attack" : "defence") +
                                   " log, 1 the newest");
    }
    if (!homeAgain(context)) {
        return notHome();
    }
    std::string why;
    const fort::FightMsg* const entry = logEntry(context, attacks, n, why);
    if (!entry) {
        return CommandResult::fail(why);
    }
    if (entry->clientver != fort::HttpClient::kClientVersion) {
        return CommandResult::fail("that battle was recorded by another version");
    }
    showSplash(0);
    LogicInfo::getSingleton().chg2Replay(entry->logid);
    return waitForMode(context, LogicInfo::kModeReplay, "replay");
}

CommandResult replay(ScriptContext& context, const Args& args) {
    return watch(context, true, args[0]);
}

CommandResult replayOf(ScriptContext& context, const Args& args) {
    if (args[0] != "attack" && args[0] != "defence") {
        return CommandResult::fail("the logs are attack and defence");
    }
    return watch(context, args[0] == "attack", args[1]);
}

// ----- in a battle -------------------------------------------------------------

CommandResult deploy(ScriptContext& context, const Args& args) {
    int unitId = 0;
    int x = 0;
    int y = 0;
    if (!readInt(args[0], unitId) || !readTile(args, 1, x, y)) {
        return CommandResult::fail("UNIT is a unit id, X and Y tiles, 0 to 83");
    }
    LogicInfo& state = LogicInfo::getSingleton();
    if (!state.isRealAttackMode() && !state.isAttackStage()) {
        return CommandResult::fail("no raid or campaign stage is being fought");
    }
    if (!state.canDeploy(unitId)) {
        return CommandResult::fail("the troop bar has no " + args[0] + " left");
    }
    state.setSoldier2Fight(unitId);
    if (!PlayerScene::getSingleton().dropAtTile(x, y)) {
        return CommandResult::fail("units may not be dropped at (" + args[1] + ", " + args[2] + ")");
    }
    // The drop is made at the next step.
    context.runFrames(1);
    return CommandResult::ok();
}

CommandResult hold(ScriptContext& context, const Args& args) {
    int unitId = 0;
    int x = 0;
    int y = 0;
    double seconds = 0;
    if (!readInt(args[0], unitId) || !readTile(args, 1, x, y) || !readSeconds(args[3], seconds)) {
        return CommandResult::fail("UNIT is a unit id, X and Y tiles, S seconds");
    }
    LogicInfo& state = LogicInfo::getSingleton();
    if (!state.isRealAttackMode() && !state.isAttackStage()) {
        return CommandResult::fail("no raid or campaign stage is being fought");
    }
    state.setSoldier2Fight(unitId);
    // The player looks at the tile and holds a finger on it.
    PlayerScene& scene = PlayerScene::getSingleton();
    const engine::Vec2 tile(static_cast<float>(x), static_cast<float>(y));
    scene.centerOfPoint(tile);
    const lumen::WorldSceneNode* const world = scene.worldLayer();
    if (!world) {
        return CommandResult::fail("the map is not shown");
    }
    const float scale = scene.getScale();
    const engine::Vec2 point(
        (PlayerScene::countSceneX(tile.x, tile.y) + kTileCentreX) * scale + world->position().x,
        (PlayerScene::countSceneY(tile.x, tile.y) + kTileCentreY) * scale + world->position().y);
    context.driver.touchDown(point);
    const bool running = context.runFrames(std::max(1, static_cast<int>(std::lround(seconds * kFramesPerSecond))));
    context.driver.touchUp(point);
    return running ? CommandResult::ok() : CommandResult::fail("the game ended");
}

CommandResult skill(ScriptContext& context, const Args& args) {
    int slot = 0;
    if (!readInt(args[0], slot) || slot < 1 || slot > fort::CardMgr::kHeroSlots) {
        return CommandResult::fail("SLOT is a hero slot, 1 to 7");
    }
    if (!inFight(LogicInfo::getSingleton())) {
        return notInFight();
    }
    PlayerScene& scene = PlayerScene::getSingleton();
    if (!scene.heroSlotUnits[static_cast<std::size_t>(slot - 1)]) {
        return CommandResult::fail("no hero of slot " + args[0] + " is on the map");
    }
    scene.queueHeroSkill(slot - 1);
    context.runFrames(1);
    return CommandResult::ok();
}

CommandResult surrender(ScriptContext& context, const Args&) {
    LogicInfo& state = LogicInfo::getSingleton();
    if (!inFight(state)) {
        return notInFight();
    }
    PlayerScene::getSingleton().queueRetreat();
    context.runFrames(1);
    // The HUD's end box, answered yes: the result screen.
    GameWorld* const world = dialogHost();
    if (world && state.m_fightStopped && world->isOpen(FormId::FightUI)) {
        world->hideFightUI();
        world->showScoreUI();
    }
    return CommandResult::ok();
}

CommandResult home(ScriptContext& context, const Args&) {
    LogicInfo& state = LogicInfo::getSingleton();
    GameWorld* const world = dialogHost();
    if (state.m_gameMode == LogicInfo::kModeReplay) {
        // The replay overlay's back button.
        state.stopReplay();
        if (world) {
            world->hideReplayUI();
            world->showMainUI();
            world->showChgScene(0);
        }
    } else if (state.m_gameMode == LogicInfo::kModeVisit) {
        // The visit overlay's back button.
        if (world) {
            world->hideVisitUI();
            world->showChgScene(1);
        }
        state.goHome(false, false);
    } else if (state.isAttackMode()) {
        // The result screen's button, the battle stopped first when it still
        // runs: the battle is reported.
        state.onStopAttack(false);
        if (world) {
            world->hideFightUI();
            world->hideScoreUI();
            world->showChgScene(1);
        }
        state.goHome(false, true);
        if (world) {
            world->hideMsgUI_break();
        }
    } else {
        return CommandResult::fail("the player is home already");
    }
    if (!waitUntil(context, [&state] { return state.isNormalMode() && state.m_homeLoaded; })) {
        return CommandResult::fail("the own base did not come back");
    }
    return waitForMode(context, LogicInfo::kModeHome, "own base");
}

CommandResult speed(ScriptContext&, const Args& args) {
    int k = 0;
    if (!readInt(args[0], k) || (k != 1 && k != 2 && k != 4)) {
        return CommandResult::fail("K is 1, 2 or 4");
    }
    PlayerScene::getSingleton().setReplaySpeed(k);
    return CommandResult::ok();
}

}  // namespace

void addBattleCommands(CommandTable& table) {
    table.add("raid", 0, "raid", raid);
    table.add("attack", 1, "attack UID", attack);
    table.add("revenge", 1, "revenge N", revenge);
    table.add("visit", 1, "visit UID", visit);
    table.add("stage", 1, "stage N", campaign);
    table.add("defend", 1, "defend N", defend);
    table.add("replay", 1, "replay N", replay);
    table.add("replay", 2, "replay attack|defence N", replayOf);
    table.add("deploy", 3, "deploy UNIT X Y", deploy);
    table.add("hold", 4, "hold UNIT X Y S", hold);
    table.add("skill", 1, "skill SLOT", skill);
    table.add("surrender", 0, "surrender", surrender);
    table.add("home", 0, "home", home);
    table.add("speed", 1, "speed K", speed);
}

}  // namespace host::script
