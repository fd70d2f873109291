#pragma once

#include <json/forwards.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace fort {

class LogicInfo;

// How the player state handles one kind of server message. The message is a
// JSON object; the handler reads it (outside input: see MsgReader) and
// changes the player state.
using MsgHandler = void (*)(LogicInfo& state, const Json::Value& message);

// Every server-message kind the player state knows, by its "cid". A kind is
// either handled, or waiting: its state belongs to a part of the game not
// built yet, so it is known and, until a handler takes its place, ignored.
class MsgHandlerTable {
public:
    // The player state's table: every group of handlers added.
    static const MsgHandlerTable& standard();

    // A handled kind; adding a kind again replaces its entry.
    void add(const std::string& cid, MsgHandler handler);
    // A kind that waits for the named part of the game.
    void addWaiting(const std::string& cid, const char* waitsFor);

    // The handler of the kind; null for a waiting or unknown kind.
    MsgHandler find(const std::string& cid) const;
    bool knows(const std::string& cid) const { return m_entries.count(cid) != 0; }
    bool isWaiting(const std::string& cid) const;
    // What a waiting kind waits for; null for any other.
    const char* waitsFor(const std::string& cid) const;
    // Every known kind, in byte order.
    std::vector<std::string> kinds() const;

private:
    struct Entry {
        MsgHandler handler = nullptr;
        const char* waitsFor = nullptr;
    };

    std::unordered_map<std::string, Entry> m_entries;
};

// The groups of handlers, one file each, by what they change.
void addLoginMsgs(MsgHandlerTable& table);     // the login road and the own base
void addRecordMsgs(MsgHandlerTable& table);    // lists and counters of the player record
void addNoticeMsgs(MsgHandlerTable& table);    // texts and boxes for the player
void addDataPackMsgs(MsgHandlerTable& table);  // data packs pushed by the server
void addBattleMsgs(MsgHandlerTable& table);    // opponents, battle logs, replays, stages
void addArmyMsgs(MsgHandlerTable& table);      // barracks, troop housings, laboratory
void addClanMsgs(MsgHandlerTable& table);      // clans and clan chat
void addCardMsgs(MsgHandlerTable& table);      // hero cards and hero slots
void addProgressMsgs(MsgHandlerTable& table);  // tasks, achievements, activities

}  // namespace fort
