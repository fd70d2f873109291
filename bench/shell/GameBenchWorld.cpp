/*
 * Brings the game up without a server by feeding it hand-made server messages, then advances it
 * frame by frame through the director. The starter base goes straight into the player state before
 * the scene exists; later messages go through the listener manager, so the open screens hear them.
 * The raid and chat set-ups start from the home base the constructor built, step until their
 * screens should be up and return an empty string on success. Nearly all state lives in
 * process-wide singletons, so only one world may exist at a time, and the destructor clears them
 * for the next.
 */
#include "GameBenchWorld.h"

#include <string>
#include <vector>

#include "../fort/BaseOf50.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "fort/clan/ClanMgr.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/text/ViewStringMgr.h"
#include "pack/LMCrypt.h"
#include "pack/PackResourceProvider.h"
#include "shell/ChgScene.h"
#include "shell/DesignSize.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"

namespace bench_world {

namespace {

// Has to be even: the raid gives half to each of two soldier kinds, and the halves must add up to
// the units left.
constexpr int kAttackers = 100;
// Divided by kAttackers this gives 600 / 100 = 6 frames after each drop. The division is whole, so
// with more attackers than frames no time would pass between drops.
constexpr int kDropFrames = 600;  // ten seconds

using bench_world::message;

// The starter base as the server sends it at login, the record first and
// "initok" last.
std::vector<Json::Value> starterBase() {
    Json::Value me = message("userinfo");
    me["uid"] = 10001;
    me["sessionid"] = 1;
    me["curlevel"] = 1;
    me["gem"] = 500;
    me["gold"] = 5000;
    me["maxgold"] = 10000;
    me["uname"] = "%E5%88%98%E5%A4%87";  // "刘备", as it travels
    me["handle"] = "bench";
    std::vector<Json::Value> messages = {me};
    const int base[][3] = {{20101, 44, 44}, {20201, 38, 44}, {20301, 50, 44},
                           {20401, 50, 50}, {20501, 44, 50}, {20601, 38, 50}};
    for (const auto& building : base) {
        Json::Value part = message("building");
        part["bid"] = building[0];
        part["x"] = building[1];
        part["y"] = building[2];
        part["state"] = 2;
        // Only this building carries stores, so the other five go out with position and state
        // alone.
        if (building[0] == 20101) {
            part["storegold"] = 500;
            part["storeoil"] = 500;
            part["maxstoregold"] = 1000;
            part["maxstoreoil"] = 1000;
        }
        messages.push_back(part);
    }
    messages.push_back(message("initok"));
    return messages;
}

// The raided base's messages, the opponent first and "otheruserok" last.
std::vector<Json::Value> raidedBase() {
    Json::Value other = message("otheruser");
    other["uid"] = 20001;
    other["cup"] = 300;
    other["curlevel"] = 9;
    other["uname"] = "%E5%AD%99%E6%9D%83";  // "孙权"
    std::vector<Json::Value> messages = {other};
    for (const Json::Value& part : bench_world::otherBuildingsOf50()) {
        messages.push_back(part);
    }
    messages.push_back(message("otheruserok"));
    return messages;
}

// Hides every sprite of the picture under the node; how many it hid.
int hideAll(engine::Node& node, const std::string& picture) {
    int hidden = 0;
    // The node itself is tested before its children, so a matching root counts too. The search
    // goes on below a hidden sprite, and the sum covers the whole tree.
    if (auto* const sprite = dynamic_cast<engine::Sprite*>(&node); sprite && sprite->pictureName() == picture) {
        sprite->setVisible(false);
        ++hidden;
    }
    for (engine::Node* const child : node.children()) {
        hidden += hideAll(*child, picture);
    }
    return hidden;
}

}  // namespace

GameBenchWorld::GameBenchWorld(int width, int height) {
    engine::FileUtils& files = engine::FileUtils::instance();
    // The order matters from here on: the roots come before the pack's head is read, and the pack
    // and its provider are ready before the tables and sheets are loaded.
    files.setAssetsRoot(VELLUM_DEFAULT_ASSETS_DIR);
    files.setWritablePath(VELLUM_BENCH_WRITABLE_DIR);
    LMCrypt::getSingleton().initHead();
    pack::PackResourceProvider::install();
    engine::KeyValueStore::instance().reload();
    lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
    images.load("imgmgr.csv");
    lumen::ViewStringMgr::getSingleton().load("viewstring.csv");
    // What the boot scene loads before the main scene.
    for (const char* sheet : {"font", "building001", "scenemov001", "mainui", "barrack", "bperson"}) {
        images.addSpriteFrames(sheet);
    }
    engine::Director& director = engine::Director::instance();
    // Drops what an earlier world left in the director. The window size follows before the design
    // resolution, which is worked out from it.
    director.reset();
    director.setWindowSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    director.setDesignResolution(designSizeFor(director.windowSize()), engine::ResolutionPolicy::ShowAll);
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    state.m_paused = true;  // requests stay queued: no server here
    // The messages go in before the scene is shown, so the home base is built from a complete
    // player state.
    for (const Json::Value& part : starterBase()) {
        state.onProc(part);
    }
    GameWorld::show();
    // The scene in place, the HUD settled, the glyphs in the atlas.
    for (int i = 0; i < 120; ++i) {
        step();
    }
    const GameWorld* const world = GameWorld::current();
    if (!world || !world->mainUI) {
        // Nothing is thrown: the object exists either way, so a caller has to check error() before
        // using it.
        m_error = "the home base did not come up";
    }
}

GameBenchWorld::~GameBenchWorld() {
    // The director goes first, so the running scene is let go while the singletons its nodes may
    // use still exist. Likewise the resource provider is detached before the pack reader is
    // cleared.
    engine::Director::instance().reset();
    fort::PlayerScene::destroySingleton();
    fort::LogicInfo::destroySingleton();
    fort::NetListenerMgr::getSingleton().clear();
    engine::FileUtils::instance().setResourceProvider(nullptr);
    LMCrypt::getSingleton().clear();
}

void GameBenchWorld::deliver(const Json::Value& part) {
    fort::NetListenerMgr::getSingleton().onProc(part);
}

void GameBenchWorld::step() {
    // The step is fixed, so a frame covers the same game time however long it takes to compute.
    engine::Director::instance().step(1.0f / 60);
}

std::string GameBenchWorld::raidInFullSwing() {
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    GameWorld* const world = GameWorld::current();
    if (!world) {
        return "no dialog host";
    }
    // As the attack menu's search button does it.
    world->showChgScene(ChgScene::kOutbound);
    // Any result but 0 means the search was refused. When it is accepted its request only waits in
    // the queue, and the opponent's messages are delivered by hand below.
    if (state.findAttackUser() != 0) {
        return "the search cannot be paid";
    }
    // Set before the opponent arrives, so the battle starts with its army: 50 of each kind, 100
    // units left in all.
    state.m_fightSoldiers = {{10101, kAttackers / 2}, {10201, kAttackers / 2}};
    state.m_fightUnitsLeft = kAttackers;
    for (const Json::Value& part : raidedBase()) {
        deliver(part);
    }
    // The splash's least time, then the battle HUD.
    for (int i = 0; i < 180 && world->chgScene; ++i) {
        step();
    }
    if (state.m_gameMode != fort::LogicInfo::kModeRaid || world->chgScene || !world->fightUI) {
        return "the raid's HUD did not come up";
    }
    fort::PlayerScene& scene = fort::PlayerScene::getSingleton();
    for (int i = 0; i < kAttackers; ++i) {
        // Spreads the drops over three edges in turn, with along running from 8 to 75. Attacker 4
        // has along 8 + 28 = 36 and side 1, so it lands at (36, 78); side 0 uses x = 8 and side 2
        // uses x = 78. Even numbers are of kind 10101, odd ones 10201.
        const int along = 8 + (i * 7) % 68;
        const int side = i % 3;
        state.setSoldier2Fight(i % 2 == 0 ? 10101 : 10201);
        scene.dropAtTile(side == 0 ? 8 : side == 1 ? along : 78, side == 1 ? 78 : along);
        for (int f = 0; f < kDropFrames / kAttackers; ++f) {
            step();
        }
    }
    // Attackers may fall during the ten seconds of drops, so one left is enough.
    return attackersOnTheField() > 0 ? "" : "no attackers on the field";
}

std::string GameBenchWorld::clanChatOpen() {
    GameWorld* const world = GameWorld::current();
    if (!world) {
        return "no dialog host";
    }
    // Set before the chat opens, so that it opens for a clan member; the lines in chatAnswer carry
    // the same id.
    fort::ClanMgr::getSingleton().m_myClanId = 55;
    world->showChatUI();
    for (int i = 0; i < 60; ++i) {
        step();
    }
    return world->chatUI && world->viewChat ? "" : "the chat did not open";
}

void GameBenchWorld::chatAnswer(int lines) {
    fort::ClanMgr::getSingleton().m_chat.clear();  // as the chat's poll does before it asks
    for (int id = lines; id > 0; --id) {
        Json::Value line = message("clantchatinfo");
        line["id"] = id;
        line["clanid"] = 55;
        line["uid"] = 20000 + id % 7;
        line["uname"] = "周仓";
        line["chat"] = "今晚攻城 " + std::to_string(id);
        line["userlevel"] = 9;
        deliver(line);
    }
    // Sent even when there are no lines, so an empty answer is still closed.
    deliver(message("clantchatinfoend"));
}

bool GameBenchWorld::hideScreenMask() {
    engine::Scene* const scene = engine::Director::instance().runningScene();
    // False without a running scene as well as when no sprite shows the picture.
    return scene && hideAll(*scene, "screenmask.png") > 0;
}

void GameBenchWorld::setSpeed(int speed) {
    // The speed lives in the scene singleton, which the destructor destroys, so it does not carry
    // over to the next world.
    fort::PlayerScene::getSingleton().replaySpeed = speed;
}

int GameBenchWorld::attackersOnTheField() const {
    return static_cast<int>(fort::PlayerScene::getSingleton().getPersons(0).size());
}

int GameBenchWorld::projectilesInFlight() const {
    return static_cast<int>(fort::PlayerScene::getSingleton().projectiles().size());
}

}  // namespace bench_world
