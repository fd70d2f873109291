/*
 * Maps each message kind to either a handler function or the name of what it waits for. The
 * standard table is filled by the group functions and handed out as const, so callers can look
 * kinds up but not change them.
 */
#include "fort/msg/MsgHandlerTable.h"

#include <algorithm>

namespace fort {

const MsgHandlerTable& MsgHandlerTable::standard() {
    // Built once, on the first call; the lambda fills a local table so that the static one can be
    // const.
    static const MsgHandlerTable table = [] {
        MsgHandlerTable all;
        addLoginMsgs(all);
        addRecordMsgs(all);
        addNoticeMsgs(all);
        addDataPackMsgs(all);
        addBattleMsgs(all);
        addArmyMsgs(all);
        addClanMsgs(all);
        addCardMsgs(all);
        addProgressMsgs(all);
        return all;
    }();
    return table;
}

// Overwrites the whole entry, so a kind that was waiting stops waiting.
void MsgHandlerTable::add(const std::string& cid, MsgHandler handler) {
    m_entries[cid] = Entry{handler, nullptr};
}

void MsgHandlerTable::addWaiting(const std::string& cid, const char* waitsFor) {
    m_entries[cid] = Entry{nullptr, waitsFor};
}

// Null has two meanings here, unknown or waiting; isWaiting and knows tell them apart.
MsgHandler MsgHandlerTable::find(const std::string& cid) const {
    const auto found = m_entries.find(cid);
    return found == m_entries.end() ? nullptr : found->second.handler;
}

bool MsgHandlerTable::isWaiting(const std::string& cid) const {
    return waitsFor(cid) != nullptr;
}

const char* MsgHandlerTable::waitsFor(const std::string& cid) const {
    const auto found = m_entries.find(cid);
    return found == m_entries.end() ? nullptr : found->second.waitsFor;
}

std::vector<std::string> MsgHandlerTable::kinds() const {
    std::vector<std::string> all;
    all.reserve(m_entries.size());
    for (const auto& entry : m_entries) {
        all.push_back(entry.first);
    }
    // An unordered_map gives its keys in no fixed order, so they are sorted.
    std::sort(all.begin(), all.end());
    return all;
}

}  // namespace fort
