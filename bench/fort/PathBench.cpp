// The path search on the map scene's 84 x 84 grid, beside a plain A* with
// a binary heap and per-cell parents that gives the same paths: an open
// grid corner to corner, a target inside a closed ring of wall pieces (the
// whole reachable grid is searched), a spiral maze, and a burst frame of
// three budgeted searches and twenty deploy searches on a base.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <queue>
#include <string>
#include <vector>

#include "fort/map/AStar.h"
#include "fort/map/LogicMaps.h"
#include "fort/map/MapData.h"

namespace {

using fort::AStar;
using fort::AStarNode;
using fort::MapBuilding;
using fort::MapData;

constexpr int kSize = AStar::kMapSize;
constexpr int kBuildingId = 20101;
constexpr int kWallId = 10301;

// The plain form: a binary heap of (key, order met) and per-cell parents,
// steps and marks, all cleared at every search; the same neighbours, corner
// rule, budget, nearest cell and straightening.
class PlainAStar {
public:
    explicit PlainAStar(const MapData& logic) : m_logic(logic) {}

    // Returns 1 when a goal cell is reached and 0 when the path only leads to the nearest cell
    // found. Either way toX and toY are overwritten with the cell where the path ends. A start
    // equal to the target returns 1 with an empty list.
    int search(int fromX, int fromY, int& toX, int& toY, int range, bool passWall, bool toKeyList, int extraSteps,
               int unitWidth) {
        nearResult = false;
        std::vector<AStarNode>& out = toKeyList ? keyResultList : resultList;
        out.clear();
        const int w = m_logic.getWidth();
        const int h = m_logic.getHeight();
        fromX = std::clamp(fromX, 0, w - 1);
        fromY = std::clamp(fromY, 0, h - 1);
        toX = std::clamp(toX, 0, w - 1);
        toY = std::clamp(toY, 0, h - 1);
        if (fromX == toX && fromY == toY) {
            return 1;
        }
        const std::size_t cells = static_cast<std::size_t>(w) * h;
        // Marks are 0 for a cell not met yet, 1 for one waiting in the heap and 2 for one already
        // expanded.
        m_mark.assign(cells, 0);
        m_steps.assign(cells, 0);
        m_parent.assign(cells, -1);
        m_open = {};
        const int destX = toX;
        const int destY = toY;
        const int dx = fromX - destX;
        const int dy = fromY - destY;
        // The straight distance, cut to a whole number, plus the extra steps: from (0, 0) to (83,
        // 83) with 30 extra it is 117 + 30 = 147.
        const long long budget = static_cast<long long>(std::sqrt(static_cast<double>(dx * dx + dy * dy))) + extraSteps;
        const int start = fromY * w + fromX;
        long long order = 0;
        // The start is alone in the heap, so its squared-distance key does not affect the order;
        // it counts only when another cell ties with the start for nearest.
        m_open.push({dx * dx + dy * dy, order++, start});
        m_mark[start] = 1;
        int nearCell = start;
        int nearDist = 1 << 30;
        int nearKey = 1 << 30;
        int endCell = -1;
        int endParent = -1;
        bool gaveUp = false;
        while (!m_open.empty() && endCell < 0 && !gaveUp) {
            const Item item = m_open.top();
            m_open.pop();
            const int c = item.cell;
            m_mark[c] = 2;
            const int cx = c % w;
            const int cy = c / w;
            const int dist = std::abs(cx - destX) + std::abs(cy - destY);
            // Nearest goes by the sum of the x and y distances, then by the lower key; on a full
            // tie the cell expanded earlier stays.
            if (dist < nearDist || (dist == nearDist && item.key < nearKey)) {
                nearCell = c;
                nearDist = dist;
                nearKey = item.key;
            }
            for (int dir = 0; dir < 8; ++dir) {
                const int nx = cx + kDirX[dir];
                const int ny = cy + kDirY[dir];
                // A unit 2 or more wide also needs the next cell in the same direction to be
                // valid, but what stands on that further cell is not looked at.
                if (!m_logic.isValidPos(nx, ny) ||
                    (unitWidth >= 2 && !m_logic.isValidPos(nx + kDirX[dir], ny + kDirY[dir]))) {
                    continue;
                }
                const bool isDest = nx == destX && ny == destY;
                const int value = m_logic.get(nx, ny);
                // The destination may be entered even when occupied; otherwise a target covered by
                // a building could not be reached with range 0.
                if (!isDest && value != 0 && !(passWall && AStar::isWallId(value))) {
                    continue;
                }
                // Odd directions are the diagonals. The two cells beside the step share its row or
                // column, so they lie on the map whenever the step's ends do.
                if (dir % 2 == 1) {
                    const int sideX = m_logic.get(nx, cy);
                    const int sideY = m_logic.get(cx, ny);
                    // A value of 100 or more on either side blocks the diagonal, unless both sides
                    // are walls. This holds whether or not passWall is set.
                    if ((sideX / 100 > 0 || sideY / 100 > 0) && !(AStar::isWallId(sideX) && AStar::isWallId(sideY))) {
                        continue;
                    }
                }
                bool goal = isDest;
                if (range > 0) {
                    const int ex = nx - destX;
                    const int ey = ny - destY;
                    // The distance is cut to a whole number, so with range 1 an offset of (1, 1),
                    // about 1.41, is a goal and (1, 2), about 2.24, is not.
                    goal = static_cast<int>(std::sqrt(static_cast<float>(ex * ex + ey * ey))) <= range;
                }
                const int n = ny * w + nx;
                // A goal ends the search when it is first met as a neighbour, without passing
                // through the heap. Its parent is therefore kept in endParent and not in m_parent.
                if (goal) {
                    endCell = n;
                    endParent = c;
                    break;
                }
                // The budget ends the whole search, not just this branch. It is tested after the
                // goal, so with a budget of 147 a goal met on step 148 still counts, and before
                // the marks, so a neighbour already met can trigger it too.
                if (budget < m_steps[c] + 1) {
                    gaveUp = true;
                    break;
                }
                // A cell keeps the steps and parent from its first meeting; a shorter way found
                // later does not reopen it.
                if (m_mark[n] != 0) {
                    continue;
                }
                m_mark[n] = 1;
                m_steps[n] = m_steps[c] + 1;
                m_parent[n] = c;
                // A diagonal step costs 1, the same as a straight one. The running order settles
                // equal keys, so the direction order above influences which of several equal paths
                // comes out.
                m_open.push({m_steps[n] + AStar::countDistance(nx, ny, destX, destY), order++, n});
            }
        }
        const bool reached = endCell >= 0;
        if (!reached) {
            endCell = nearCell;
            // The nearest cell has been expanded, so its parent is recorded; the start has none.
            endParent = nearCell == start ? -1 : m_parent[nearCell];
        }
        toX = endCell % w;
        toY = endCell / w;
        // Start to end: the parents from the end's parent, then the end.
        std::vector<int> chain;
        // The end can be the start itself, when nothing nearer was found or when the start lies
        // within range and is met again from a neighbour. The list then holds only the last node.
        if (endCell != start) {
            for (int cell = endParent; cell >= 0; cell = cell == start ? -1 : m_parent[cell]) {
                chain.push_back(cell);
            }
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            out.push_back(node(*it, w, destX, destY));
        }
        // Only x, y and f are filled in here, and f takes the squared distance from start to
        // target, unlike the nodes made by node().
        AStarNode last;
        last.x = toX;
        last.y = toY;
        last.f = dx * dx + dy * dy;
        out.push_back(last);
        // The list must be complete by now, because the search inside straighten overwrites
        // m_steps and m_parent. That search has toKeyList set, so it does not straighten in turn
        // and the nesting stops at one level.
        if (!toKeyList && !passWall) {
            straighten(range, extraSteps, unitWidth);
        }
        if (!reached) {
            // Set after straighten, whose inner search resets the flag when it begins.
            nearResult = true;
            return 0;
        }
        return 1;
    }

    std::vector<AStarNode> resultList;
    std::vector<AStarNode> keyResultList;
    bool nearResult = false;

private:
    struct Item {
        int key;
        long long order;
        int cell;
        // With std::greater this makes the queue give out the lowest key first and, among equal
        // keys, the one pushed first: key 12 with order 5 comes before key 12 with order 9.
        bool operator>(const Item& o) const { return key != o.key ? key > o.key : order > o.order; }
    };

    // Directions circle from left through up, right and down, straight ones at even places and
    // diagonals at odd ones; the corner rule in search relies on that.
    static constexpr int kDirX[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    static constexpr int kDirY[8] = {0, -1, -1, -1, 0, 1, 1, 1};

    // Reads m_steps, so it is valid only until the next search clears them.
    AStarNode node(int cell, int w, int destX, int destY) const {
        AStarNode n;
        n.x = cell % w;
        n.y = cell / w;
        n.g = n.step = m_steps[cell];
        n.f = n.g + AStar::countDistance(n.x, n.y, destX, destY);
        return n;
    }

    // Replaces the stretch up to the key point with a fresh search from the path's first cell. The
    // path stays as it was when there is no key point or when that search ends on another cell, as
    // it can with a range above 0.
    void straighten(int range, int extraSteps, int unitWidth) {
        const int key = AStar::findKeyPt_Result(resultList);
        if (key < 0) {
            return;
        }
        const int keyX = resultList[key].x;
        const int keyY = resultList[key].y;
        int toX = keyX;
        int toY = keyY;
        const int fromX = resultList.front().x;
        const int fromY = resultList.front().y;
        if (search(fromX, fromY, toX, toY, range, false, true, extraSteps, unitWidth) != 1 ||
            toX != keyX || toY != keyY) {
            return;
        }
        // Nodes before the key point go and the key node stays. The new stretch ends on that same
        // cell, so the cell stands twice in a row in the joined list.
        resultList.erase(resultList.begin(), resultList.begin() + key);
        resultList.insert(resultList.begin(), keyResultList.begin(), keyResultList.end());
    }

    // Held by reference: the map must outlive the search, and changes to it show in the next call.
    const MapData& m_logic;
    std::vector<std::uint8_t> m_mark;
    std::vector<int> m_steps;
    std::vector<int> m_parent;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> m_open;
};

struct Query {
    int fromX, fromY, toX, toY;
    int range;
    int extraSteps;
};

struct Case {
    std::vector<MapBuilding> buildings;
    std::vector<std::pair<int, int>> cells;  // single building cells (the maze)
    std::vector<Query> queries;
};

// Single cells are written last, straight into the map, so they replace whatever a building put
// there.
void loadCase(AStar& astar, const Case& c) {
    astar.initMaps();
    fort::fillLogicMap(astar.logicMap, c.buildings);
    for (const auto& cell : c.cells) {
        astar.logicMap.set(cell.first, cell.second, kBuildingId);
    }
}

Case openGrid() {
    // The 83 diagonal steps needed fit well within the budget of 147.
    return {{}, {}, {{0, 0, 83, 83, 0, 30}}};
}

// Wall pieces (2 x 2) all round a square, the target building inside.
Case wallRing() {
    Case c;
    for (int x = 32; x <= 52; x += 2) {
        c.buildings.push_back({x, 32, 2, kWallId, fort::kWallKind, true});
        c.buildings.push_back({x, 52, 2, kWallId, fort::kWallKind, true});
    }
    // The corner pieces belong to the two rows above, so the sides run only from 34 to 50; that
    // makes 22 + 18 = 40 pieces.
    for (int y = 34; y <= 50; y += 2) {
        c.buildings.push_back({32, y, 2, kWallId, fort::kWallKind, true});
        c.buildings.push_back({52, y, 2, kWallId, fort::kWallKind, true});
    }
    c.buildings.push_back({44, 44, 6, kBuildingId, 1, true});
    c.queries = {{2, 2, 41, 41, 0, 100}};
    return c;
}

// A square spiral of building cells, corridors two cells wide, the target
// at its heart.
Case spiralMaze() {
    Case c;
    int x = 2;
    int y = 2;
    int length = 79;
    const int stepX[4] = {1, 0, -1, 0};
    const int stepY[4] = {0, 1, 0, -1};
    for (int leg = 0; length > 0; ++leg) {
        // Each leg places a cell before it steps, so a corner belongs to the leg that follows and
        // no cell is listed twice.
        for (int i = 0; i < length; ++i) {
            c.cells.push_back({x, y});
            x += stepX[leg % 4];
            y += stepY[leg % 4];
        }
        // Lengths run 79, 79, 76, 76 and so on down to 1, 1. Losing 3 after every second leg
        // leaves one wall cell and two free cells between turns.
        if (leg % 2 == 1) {
            length -= 3;
        }
    }
    // The budget is 59 + 100 = 159 steps, far less than the winding corridor needs, so the search
    // gives up and returns the nearest cell.
    c.queries = {{0, 0, 42, 42, 0, 100}};
    return c;
}

// A base in the middle: buildings of widths 4 to 8 on a lattice, a run of
// wall pieces in front; twenty drops from the edges toward the nearest
// ring cells and three re-targeting walkers inside.
Case burstFrame() {
    Case c;
    for (int bx = 26; bx <= 62; bx += 9) {
        for (int by = 26; by <= 62; by += 9) {
            // Neighbouring buildings differ in width: (26, 26) gives 52 / 9 = 5 and width 8, (26,
            // 35) gives 6 and width 4, (35, 35) gives 7 and width 6.
            const int width = 4 + 2 * (((bx + by) / 9) % 3);
            c.buildings.push_back({bx, by, width, kBuildingId, 1, true});
        }
    }
    for (int x = 18; x <= 66; x += 2) {
        // Leaves out the pieces at 40, 42 and 44, which opens a gap in the run.
        if (x < 40 || x > 44) {
            c.buildings.push_back({x, 18, 2, kWallId, fort::kWallKind, true});
        }
    }
    const int drops[20][2] = {{0, 10}, {0, 30}, {0, 50}, {0, 70}, {10, 0}, {30, 0}, {50, 0}, {70, 0},
                              {83, 10}, {83, 30}, {83, 50}, {83, 70}, {10, 83}, {30, 83}, {50, 83}, {70, 83},
                              {0, 0}, {83, 0}, {0, 83}, {83, 83}};
    for (int i = 0; i < 20; ++i) {
        // Clamping pulls each drop to the edge of the base: (0, 10) aims at (21, 21) and (83, 50)
        // at (62, 50). Every fourth drop searches with range 1, the others with 0.
        const int tx = std::clamp(drops[i][0], 21, 62);
        const int ty = std::clamp(drops[i][1], 21, 62);
        c.queries.push_back({drops[i][0], drops[i][1], tx, ty, i % 4 == 0 ? 1 : 0, 30});
    }
    c.queries.push_back({40, 40, 60, 22, 0, 100});
    c.queries.push_back({30, 55, 62, 62, 0, 100});
    c.queries.push_back({50, 30, 22, 60, 0, 100});
    return c;
}

// Adds up the path lengths of all queries. A null paths skips building the text, which keeps that
// cost out of the timed runs.
template <typename Finder>
int runQueries(Finder& finder, const std::vector<Query>& queries, std::vector<std::string>* paths) {
    int cells = 0;
    for (const Query& q : queries) {
        // Copies, because search overwrites its target and the queries are used again on each
        // pass.
        int toX = q.toX;
        int toY = q.toY;
        finder.search(q.fromX, q.fromY, toX, toY, q.range, false, false, q.extraSteps, 1);
        const std::vector<AStarNode>& path = finder.resultList;
        cells += static_cast<int>(path.size());
        if (paths) {
            std::string text;
            for (const AStarNode& n : path) {
                text += std::to_string(n.x) + "," + std::to_string(n.y) + " ";
            }
            paths->push_back(text);
        }
    }
    return cells;
}

// The project's search behind the same call as the plain one.
struct OurFinder {
    AStar astar;
    std::vector<AStarNode> resultList;
    int search(int fromX, int fromY, int& toX, int& toY, int range, bool passWall, bool toKeyList, int extraSteps,
               int unitWidth) {
        const int r = astar.search(fromX, fromY, toX, toY, range, passWall, toKeyList, false, extraSteps, unitWidth);
        // Copied so that runQueries can read a plain member; the timed loop in runOurs calls astar
        // directly and does not pay for it.
        resultList = astar.resultList();
        return r;
    }
};

// Both searches run once on the same map before timing starts, and the benchmark stops with an
// error if any path differs in any cell.
void runOurs(benchmark::State& state, const Case& c) {
    OurFinder ours;
    loadCase(ours.astar, c);
    PlainAStar plain(ours.astar.logicMap);
    std::vector<std::string> ourPaths;
    std::vector<std::string> plainPaths;
    runQueries(ours, c.queries, &ourPaths);
    runQueries(plain, c.queries, &plainPaths);
    if (ourPaths != plainPaths) {
        state.SkipWithError("the plain search gives other paths");
        return;
    }
    int cells = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter shows the cells of one pass, comparable with the one
        // from runPlain.
        cells = 0;
        for (const Query& q : c.queries) {
            int toX = q.toX;
            int toY = q.toY;
            ours.astar.search(q.fromX, q.fromY, toX, toY, q.range, false, false, false, q.extraSteps, 1);
            cells += static_cast<int>(ours.astar.resultList().size());
        }
        benchmark::DoNotOptimize(cells);
    }
    state.counters["path_cells"] = cells;
}

void runPlain(benchmark::State& state, const Case& c) {
    // Used only for its map, which plain refers to, so it has to stay alive for the whole run.
    AStar holder;
    loadCase(holder, c);
    PlainAStar plain(holder.logicMap);
    int cells = 0;
    for (auto _ : state) {
        cells = runQueries(plain, c.queries, nullptr);
        benchmark::DoNotOptimize(cells);
    }
    state.counters["path_cells"] = cells;
}

void openGridOurs(benchmark::State& state) { runOurs(state, openGrid()); }
void openGridPlain(benchmark::State& state) { runPlain(state, openGrid()); }
void wallRingOurs(benchmark::State& state) { runOurs(state, wallRing()); }
void wallRingPlain(benchmark::State& state) { runPlain(state, wallRing()); }
void spiralMazeOurs(benchmark::State& state) { runOurs(state, spiralMaze()); }
void spiralMazePlain(benchmark::State& state) { runPlain(state, spiralMaze()); }
void burstFrameOurs(benchmark::State& state) { runOurs(state, burstFrame()); }
void burstFramePlain(benchmark::State& state) { runPlain(state, burstFrame()); }

BENCHMARK(openGridOurs);
BENCHMARK(openGridPlain);
BENCHMARK(wallRingOurs);
BENCHMARK(wallRingPlain);
BENCHMARK(spiralMazeOurs);
BENCHMARK(spiralMazePlain);
BENCHMARK(burstFrameOurs);
BENCHMARK(burstFramePlain);

}  // namespace
