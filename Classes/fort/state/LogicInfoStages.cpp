// Campaign and defence stages: the stage's base from its layout, or the
// own base to be attacked by the stage's waves.
#include <json/reader.h>
#include <json/value.h>

#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "fort/battle/DefenceStageMgr.h"
#include "fort/battle/MapMgr.h"
#include "fort/card/CardMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/util/Utils.h"

namespace fort {

namespace {

// A layout is a batch of server messages: the parts, or null when it is not one.
std::optional<Json::Value> parseLayout(const std::string& text, int stageId) {
    Json::Value root;
    Json::Reader reader;
    if (!reader.parse(text, root) || !root.isObject() || root["cid"] != "cmbmsg") {
        engine::logWarning("stage %d: its layout is no batch of messages; the base stays empty", stageId);
        return std::nullopt;
    }
    return root;
}

// A layout's part as the handler takes it: buildings two tiles in (the
// handler takes one off again), heroes at full hit points.
void prepareLayoutPart(Json::Value& part) {
    const std::string cid = part["cid"].isString() ? part["cid"].asString() : std::string();
    if (cid == "otherbuilding") {
        part["x"] = getAsInt(part["x"]) + 2;
        part["y"] = getAsInt(part["y"]) + 2;
    } else if (cid == "ocardbaginfo") {
        part["curhp"] = CardMgr::getSingleton().getFullHP(getAsInt(part["heroid"]), getAsInt(part["curlevel"]));
    }
}

// An own building as the server would send it for an opponent's base.
Json::Value asOtherBuilding(const UserBuildingInfo& record) {
    Json::Value message(Json::objectValue);
    message["cid"] = "otherbuilding";
    message["bid"] = record.bid;
    message["x"] = record.x;
    message["y"] = record.y;
    message["storegold"] = record.storegold;
    message["storeoil"] = record.storeoil;
    message["state"] = record.state;
    message["lasttime"] = record.lasttime;
    message["curtime"] = record.curtime;
    message["maxres"] = record.maxres;
    message["timeres"] = record.timeres;
    message["currestime"] = record.currestime;
    message["maxstoregold"] = record.maxstoregold;
    message["maxstoreoil"] = record.maxstoreoil;
    return message;
}

}  // namespace

void LogicInfo::onProcStageOK() {
    m_fightStopped = false;
    m_heroBuildingCount = 0;
    CardMgr& cards = CardMgr::getSingleton();
    cards.m_otherBag.clear();
    if (m_stageId < DefenceStageMgr::kStageIdBase) {
        loadCampaignStage();
    } else {
        loadDefenceStage();
    }
}

void LogicInfo::loadCampaignStage() {
    const std::string text = MapMgr::loadStage(m_stageId);
    if (text.empty()) {
        return;
    }
    CardMgr& cards = CardMgr::getSingleton();
    cards.onInitOther();
    cards.m_otherBag.clear();
    std::optional<Json::Value> layout = parseLayout(text, m_stageId);
    if (!layout) {
        return;
    }
    // A layout cannot hold more parts than it has members.
    const int parts = std::min(getAsInt((*layout)["nums"]), static_cast<int>(layout->size()));
    for (int i = 0; i < parts; ++i) {
        Json::Value part = (*layout)["c" + std::to_string(i)];
        if (!part.isObject()) {
            continue;
        }
        prepareLayoutPart(part);
        onProc(part);
    }
    cards.fixOtherHero();
}

void LogicInfo::loadDefenceStage() {
    // The handler keeps copies; the own list does not change meanwhile.
    for (const auto& record : m_myBuildings) {
        onProc(asOtherBuilding(*record));
    }
    DefenceStageMgr::getSingleton().startStage(m_stageId);
}

}  // namespace fort
