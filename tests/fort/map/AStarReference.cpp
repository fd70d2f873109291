/*
 * Finds a path over the building grid with A* on plain sorted vectors. search grows an open list
 * from the start and moves each expanded node to the close list; on reaching the goal, or on
 * giving up, procCloseList follows the parents back through the close list and writes the path.
 * For an ordinary path it may then call search once more to rebuild the stretch up to a key point.
 * Both share m_open, m_close and m_marks, which each search starts afresh, so a nested search
 * destroys the outer one's lists.
 */
#include "AStarReference.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fort::test {

namespace {

// Behind every node of equal or smaller key.
void insertOrdered(std::vector<AStarNode>& list, const AStarNode& node) {
    // With upper_bound, nodes of equal f leave the open list in the order they came in. Another
    // tie order would give other paths.
    const auto at = std::upper_bound(list.begin(), list.end(), node,
                                     [](const AStarNode& a, const AStarNode& b) { return a.f < b.f; });
    list.insert(at, node);
}

bool holdsBuilding(const MapData& logic, int x, int y) {
    // Values from 1 to 99 are not buildings: they block the cell itself but not a diagonal step
    // past it.
    return logic.get(x, y) / 100 > 0;
}

bool isWallCell(const MapData& logic, int x, int y) {
    // Matches 10300 to 10399.
    return logic.get(x, y) / 100 == 103;
}

}  // namespace

// Returns 1 when the goal was reached and 0 when not. After a 0, nearResult tells whether the list
// holds a path to the nearest cell found, and toX and toY name that cell. A start equal to the
// target returns 1 with an empty list.
int AStarReference::search(int fromX, int fromY, int& toX, int& toY, int range, bool passWall, bool toKeyList,
                           int extraSteps, int unitWidth) {
    nearResult = false;
    const int w = m_logic.getWidth();
    const int h = m_logic.getHeight();
    // std::clamp needs a lower bound no greater than the upper, so the map must have at least one
    // cell.
    fromX = std::clamp(fromX, 0, w - 1);
    toX = std::clamp(toX, 0, w - 1);
    fromY = std::clamp(fromY, 0, h - 1);
    toY = std::clamp(toY, 0, h - 1);
    (toKeyList ? keyResultList : resultList).clear();
    if (fromX == toX && fromY == toY) {
        return 1;
    }
    m_open.clear();
    m_close.clear();
    m_marks.init(w, h);
    const int dx = std::abs(fromX - toX);
    const int dy = std::abs(fromY - toY);
    // The straight distance, cut to a whole number, is the base of the step limit: 3 across and 4
    // up give 5.
    const int straight = static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));

    AStarNode start;
    start.x = fromX;
    start.y = fromY;
    start.parentX = toX;
    start.parentY = toY;
    start.f = AStar::countDistance(fromX, fromY, toX, toY);
    start.g = start.step = 0;
    start.startDist = 0;
    start.destDist = dx + dy;
    AStarNode dest;
    dest.x = dest.parentX = toX;
    dest.y = dest.parentY = toY;
    dest.f = start.f;
    dest.g = dest.step = 0;
    dest.startDist = dx + dy;
    dest.destDist = 0;
    insertOrdered(m_open, start);
    // Marks are 0 for a cell not seen, 1 for open and 2 for closed.
    m_marks.set(fromX, fromY, 1);

    const auto nearest = [&]() {
        // The close list has at least the start by now. The strict comparison keeps the first of
        // several equally near nodes, the one with the smallest f.
        AStarNode best = m_close.front();
        for (const AStarNode& n : m_close) {
            if (n.destDist < best.destDist) {
                best = n;
            }
        }
        toX = dest.x = best.x;
        toY = dest.y = best.y;
        dest.parentX = best.parentX;
        dest.parentY = best.parentY;
        nearResult = procCloseList(start, dest, range, passWall, toKeyList, extraSteps, unitWidth) != 0;
        return 0;
    };

    while (!m_open.empty()) {
        const AStarNode c = m_open.front();
        insertOrdered(m_close, c);
        m_marks.set(c.x, c.y, 2);
        m_open.erase(m_open.begin());
        for (int dir = 0; dir < 8;) {
            int nx = 0;
            int ny = 0;
            const int d = dir;
            // procDir returns the direction to try next, so the loop has no step of its own and
            // every continue below still moves on. d keeps the current direction for the diagonal
            // test.
            dir = AStar::procDir(dir, nx, ny, c.x, c.y);
            if (!m_logic.isValidPos(nx, ny)) {
                continue;
            }
            // A wide unit also needs the cell one further on to be on the map: from (5, 5) to (6,
            // 5) that is (7, 5). What stands there is not looked at.
            if (unitWidth >= 2 && !m_logic.isValidPos(2 * nx - c.x, 2 * ny - c.y)) {
                continue;
            }
            const bool isDest = nx == dest.x && ny == dest.y;
            // The target may be occupied, so a path can lead to a building.
            if (!isDest && m_logic.get(nx, ny) != 0 && !(passWall && isWallCell(m_logic, nx, ny))) {
                continue;
            }
            if (d % 2 == 1) {
                // Odd directions are diagonals. A building on either side of the corner blocks the
                // step, except where both sides are walls.
                const bool sidesHold = holdsBuilding(m_logic, nx, c.y) || holdsBuilding(m_logic, c.x, ny);
                const bool bothWalls = isWallCell(m_logic, nx, c.y) && isWallCell(m_logic, c.x, ny);
                if (sidesHold && !bothWalls) {
                    continue;
                }
            }
            AStarNode n;
            n.x = nx;
            n.y = ny;
            n.parentX = c.x;
            n.parentY = c.y;
            n.g = c.g + 1;
            n.step = c.step + 1;
            n.startDist = std::abs(nx - fromX) + std::abs(ny - fromY);
            n.destDist = std::abs(nx - dest.x) + std::abs(ny - dest.y);
            bool goal = isDest;
            if (range > 0) {
                const int ex = std::abs(nx - dest.x);
                const int ey = std::abs(ny - dest.y);
                // The distance is cut to a whole number: 2 across and 2 up is 2.83, which counts
                // as 2 and lies within range 2.
                goal = static_cast<int>(std::sqrt(static_cast<float>(ex * ex + ey * ey))) <= range;
            }
            if (goal) {
                if (range > 0) {
                    // The target moves to the cell reached, so that the path ends there and the
                    // caller learns where.
                    toX = dest.x = nx;
                    toY = dest.y = ny;
                }
                n.f = n.g;
                m_marks.set(nx, ny, 2);
                insertOrdered(m_close, n);
                return procCloseList(start, dest, range, passWall, toKeyList, extraSteps, unitWidth);
            }
            // Ends the whole search, not just this branch. With a straight distance of 5 and 3
            // extra steps, a ninth step gives up; the goal test comes first, so a goal on that
            // step still counts.
            if (straight + extraSteps < c.step + 1) {
                return nearest();
            }
            n.f = c.g + 1 + AStar::countDistance(nx, ny, dest.x, dest.y);
            // A cell seen before keeps its first parent, even if this way is shorter.
            if (m_marks.get(nx, ny) == 0) {
                insertOrdered(m_open, n);
                m_marks.set(nx, ny, 1);
            }
        }
    }
    return nearest();
}

int AStarReference::procCloseList(const AStarNode& start, AStarNode dest, int range, bool passWall, bool toKeyList,
                                  int extraSteps, int unitWidth) {
    std::vector<AStarNode>& list = toKeyList ? keyResultList : resultList;
    list.clear();
    if (m_close.empty()) {
        return 0;
    }
    // The last entry is dest itself, with the start's f, and the key point scan below reads that
    // value.
    list.push_back(dest);
    const auto take = [&](int x, int y, AStarNode& out) {
        for (auto it = m_close.begin(); it != m_close.end(); ++it) {
            if (it->x == x && it->y == y) {
                out = *it;
                // Taking a node out means that no parent can be visited twice.
                m_close.erase(it);
                return true;
            }
        }
        return false;
    };
    AStarNode taken;
    if (!take(dest.x, dest.y, taken)) {
        return 0;
    }
    while (!(taken.x == start.x && taken.y == start.y)) {
        AStarNode parent;
        if (!take(taken.parentX, taken.parentY, parent)) {
            return 0;
        }
        list.insert(list.begin(), parent);
        taken = parent;
    }
    // A key list stops here, which keeps the nested search from starting another.
    if (toKeyList || passWall) {
        return 1;
    }
    // The key point: after a rise of f, the node before its first fall.
    int previous = 999999999;
    bool rose = false;
    const AStarNode* keyNode = nullptr;
    for (std::size_t i = 0; i < resultList.size() && !keyNode; ++i) {
        if (!rose && resultList[i].f > previous) {
            rose = true;
        } else if (rose && resultList[i].f < previous) {
            // For f values 10, 12, 14, 12 the rise is seen at the first 12 and the fall at the
            // last, so the key node is the 14. A rise needs an earlier node, so i - 1 is valid.
            keyNode = &resultList[i - 1];
        }
        previous = resultList[i].f;
    }
    if (!keyNode) {
        return 1;
    }
    // A copy, because keyNode points into resultList, which is cut below.
    const AStarNode k = *keyNode;
    int kx = k.x;
    int ky = k.y;
    // search writes the cell it reached into kx and ky. With a range it may stop short of the key
    // cell, and then the path stays as it was.
    if (search(resultList.front().x, resultList.front().y, kx, ky, range, passWall, true, extraSteps, unitWidth) == 1 &&
        kx == k.x && ky == k.y) {
        while (!(resultList.front().x == k.x && resultList.front().y == k.y)) {
            resultList.erase(resultList.begin());
        }
        resultList.insert(resultList.begin(), keyResultList.begin(), keyResultList.end());
    }
    return 1;
}

}  // namespace fort::test
