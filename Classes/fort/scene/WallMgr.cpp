/*
 * Owns the wall groups and decides which group a piece joins and when a group breaks up. Pieces
 * enter through add, and removeWall takes one out and divides what is left by the labels.
 */
#include "fort/scene/WallMgr.h"

#include "fort/building/Building_Wall.h"
#include "fort/scene/WallCombo.h"

namespace fort {

WallMgr& WallMgr::getSingleton() {
    static WallMgr instance;
    return instance;
}

WallMgr::~WallMgr() = default;

void WallMgr::add(Building_Wall* piece, const MapData& labels) {
    if (!piece) {
        return;
    }
    for (const auto& group : m_groups) {
        if (group->addIfConnect(piece, labels)) {
            return;
        }
    }
    m_groups.push_back(std::make_unique<WallCombo>());
    m_groups.back()->add(piece);
}

void WallMgr::clear() {
    m_groups.clear();
}

bool WallMgr::removeWall(Building_Wall* piece, const MapData& labels) {
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
        WallCombo* group = it->get();
        if (!group->removeWall(piece)) {
            continue;
        }
        // Split until every group is one connected wall; each part that
        // leaves is appended.
        std::vector<std::unique_ptr<WallCombo>> parts;
        // Ends because each part takes at least one piece along. Pieces under three labels give
        // two parts, and the third stays in the group.
        while (auto part = group->rebuild(labels)) {
            parts.push_back(std::move(part));
        }
        // The empty group is erased before the parts are appended, since appending may move the
        // vector's storage and make the iterator invalid.
        if (group->getCmbWallNums() == 0) {
            m_groups.erase(it);
        }
        for (auto& part : parts) {
            m_groups.push_back(std::move(part));
        }
        return true;
    }
    return false;
}

}  // namespace fort
