#pragma once

#include <vector>

#include "fort/map/AStar.h"
#include "fort/map/MapData.h"

namespace fort::test {

// The path search written as plainly as its rules read: ordered multisets
// for the open and closed lists, a linear scan of the closed list, a marks
// grid cleared at every search. Slow, and the oracle the fast search must
// agree with on every path, end cell and nearResult.
class AStarReference {
public:
    explicit AStarReference(const MapData& logicMap) : m_logic(logicMap) {}

    int search(int fromX, int fromY, int& toX, int& toY, int range, bool passWall, bool toKeyList, int extraSteps,
               int unitWidth);

    std::vector<AStarNode> resultList;
    std::vector<AStarNode> keyResultList;
    bool nearResult = false;

private:
    int procCloseList(const AStarNode& start, AStarNode dest, int range, bool passWall, bool toKeyList,
                      int extraSteps, int unitWidth);

    const MapData& m_logic;
    // Insertion keeps equal keys in insertion order (a multiset inserts
    // behind its equals); the vector stands in for it to allow scans.
    std::vector<AStarNode> m_open;
    std::vector<AStarNode> m_close;
    MapData m_marks;
};

}  // namespace fort::test
