#pragma once

#include <cstddef>
#include <vector>

#include "fort/clan/Clan.h"
#include "fort/clan/ClanMember.h"
#include "fort/state/RankUserInfo.h"

// How the clan screens' lists map their rows to the entries they show. The
// lists (members, clans, ranked players) grow and are emptied as the server's
// rows come and as requests go, while a list view reloads only on some
// notifications: a view keeps the ids of the entries it loaded, top row
// first (the order the server sent them in), and a row, a tap on its button
// included, means the entry with its id in the list as it is now, or none
// when that entry has gone.
namespace clan_lists {

inline int idOf(const fort::ClanMember& member) { return member.uid; }
inline int idOf(const fort::Clan& clan) { return clan.clanid; }
inline int idOf(const fort::RankUserInfo& player) { return player.uid; }

// The ids of the entries, in list order.
template <class Entry>
std::vector<int> rowIds(const std::vector<Entry>& entries) {
    std::vector<int> ids;
    ids.reserve(entries.size());
    for (const Entry& entry : entries) {
        ids.push_back(idOf(entry));
    }
    return ids;
}

// The entry that row `row` shows: the first one in the list with the row's
// id; null for a row outside the loaded ones or an entry no longer listed.
template <class Entry>
const Entry* entryOfRow(const std::vector<int>& rows, std::size_t row, const std::vector<Entry>& entries) {
    if (row >= rows.size()) {
        return nullptr;
    }
    for (const Entry& entry : entries) {
        if (idOf(entry) == rows[row]) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace clan_lists
