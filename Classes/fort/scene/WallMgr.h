#pragma once

#include <memory>
#include <vector>

namespace fort {

class Building_Wall;
class MapData;
class WallCombo;

// The wall groups of the base shown in a battle, a visit or a replay. Built
// from scratch when such a base is loaded (clear, then add every wall piece
// in list order) and split as pieces fall. Owns its groups. The labels are
// the path finder's wallAreaMap, relabelled by the caller before each change.
class WallMgr {
public:
    // The scene's groups, made on first use.
    static WallMgr& getSingleton();

    WallMgr() = default;
    ~WallMgr();
    WallMgr(const WallMgr&) = delete;
    WallMgr& operator=(const WallMgr&) = delete;

    // The first group that holds or is connected to the piece takes it; else
    // a new group of the piece alone.
    void add(Building_Wall* piece, const MapData& labels);
    // Deletes every group; the pieces still alive forget their group.
    void clear();
    // A destroyed piece leaves its group, and the group splits into its
    // connected parts: the rest stays, each part that leaves is appended; a
    // group left empty goes. False when no group held the piece.
    bool removeWall(Building_Wall* piece, const MapData& labels);

    const std::vector<std::unique_ptr<WallCombo>>& groups() const { return m_groups; }

private:
    std::vector<std::unique_ptr<WallCombo>> m_groups;
};

}  // namespace fort
