// The path search. Same order as a search over ordered multisets (equal keys
// in insertion order) with a linear scan of the closed list, but with a
// bucket queue, per-cell parents and per-run stamps instead of cleared marks.
#include "fort/map/AStar.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "fort/map/CellQueue.h"

namespace fort {

namespace {

// The search grid has a border of two cells outside the map, so that a
// neighbour and the cell beyond it can be classed without bounds tests.
constexpr int kPad = 2;

// Class bits of a search-grid cell.
constexpr std::uint8_t kOutside = 1;
constexpr std::uint8_t kFilled = 2;     // logic value not 0: not walkable
constexpr std::uint8_t kBuilding = 4;   // value / 100 above 0: blocks a corner
constexpr std::uint8_t kWallPiece = 8;  // value / 100 is 103

constexpr int kDirX[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int kDirY[8] = {0, -1, -1, -1, 0, 1, 1, 1};
// The direction of a step by (dx, dy), indexed [dy + 1][dx + 1]; -1 for none.
constexpr int kDirOfStep[3][3] = {{1, 2, 3}, {0, -1, 4}, {7, 6, 5}};

int manhattan(int x1, int y1, int x2, int y2) {
    return std::abs(x1 - x2) + std::abs(y1 - y2);
}

}  // namespace

// The working state of one search, kept between searches.
struct AStar::Search {
    int width = -1;
    int height = -1;
    int shift = 0;   // rows are 1 << shift cells apart, so cells split into x and y by masks
    int stride = 0;
    std::uint64_t revision = 0;
    std::vector<std::uint8_t> cells;    // class bits
    // Per cell, one bit per direction (bit dir): the steps the rules allow.
    struct Moves {
        std::uint8_t inside = 0;  // the neighbour is on the grid and the step cuts no building's corner
        std::uint8_t wide = 0;    // the cell beyond the neighbour is on the grid too
        std::uint8_t free = 0;    // the neighbour is free
        std::uint8_t wall = 0;    // the neighbour is a wall piece
    };
    std::vector<Moves> moves;
    std::vector<std::uint32_t> stamps;  // 2 run: open, 2 run + 1: closed, below: not seen this run
    std::vector<std::int32_t> steps;    // g of the cell's node
    std::vector<std::uint8_t> fromDir;  // direction of the step that reached the cell
    std::vector<int> chain;             // scratch: a path's cells, end first
    std::uint32_t run = 0;
    CellQueue open;
    int offset[8] = {};

    void resize(int w, int h) {
        width = w;
        height = h;
        shift = 0;
        while ((1 << shift) < w + 2 * kPad) {
            ++shift;
        }
        stride = 1 << shift;
        const int total = stride * (h + 2 * kPad);
        cells.assign(total, kOutside);
        moves.assign(total, Moves{});
        stamps.assign(total, 0);
        steps.assign(total, 0);
        fromDir.assign(total, 0);
        run = 0;
        for (int dir = 0; dir < 8; ++dir) {
            offset[dir] = kDirY[dir] * stride + kDirX[dir];
        }
        // f is steps (at most one per cell) plus a squared distance.
        open.resize(w * h + (w - 1) * (w - 1) + (h - 1) * (h - 1), total);
    }

    void startRun() {
        if (run >= (UINT32_MAX - 1) / 2) {
            std::fill(stamps.begin(), stamps.end(), 0);
            run = 0;
        }
        ++run;
        open.clear();
    }

    int cellAt(int x, int y) const { return (y + kPad) * stride + x + kPad; }
    int xOf(int cell) const { return (cell & (stride - 1)) - kPad; }
    int yOf(int cell) const { return (cell >> shift) - kPad; }
    bool seen(int cell) const { return stamps[cell] >= 2 * run; }
    void markOpen(int cell) { stamps[cell] = 2 * run; }
    void markClosed(int cell) { stamps[cell] = 2 * run + 1; }
    int parentOf(int cell) const { return cell - offset[fromDir[cell]]; }

    // The class bits of a logic value.
    static std::uint8_t classOf(int value) {
        return static_cast<std::uint8_t>((value != 0 ? kFilled : 0) | (value / 100 > 0 ? kBuilding : 0) |
                                         (isWallId(value) ? kWallPiece : 0));
    }

    // The step bits of the grid cells x0 .. x1 by y0 .. y1 (inclusive) from
    // the class bits.
    void refreshMoves(int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const int c = cellAt(x, y);
                moves[c] = movesOf(c);
            }
        }
    }

    // The step bits of grid cell c.
    Moves movesOf(int c) const {
        Moves m;
        for (int dir = 0; dir < 8; ++dir) {
            const std::uint8_t bit = static_cast<std::uint8_t>(1u << dir);
            const std::uint8_t n = cells[c + offset[dir]];
            if (n & kOutside) {
                continue;
            }
            bool cornerFree = true;
            if (dir & 1) {
                // A diagonal step may not cut the corner of a building,
                // except between two wall pieces touching only there.
                const std::uint8_t sideX = cells[c + kDirX[dir]];
                const std::uint8_t sideY = cells[c + kDirY[dir] * stride];
                cornerFree = !((sideX | sideY) & kBuilding) || (sideX & sideY & kWallPiece);
            }
            m.inside |= cornerFree ? bit : 0;
            m.wide |= (cells[c + 2 * offset[dir]] & kOutside) ? 0 : bit;
            m.free |= (n & kFilled) ? 0 : bit;
            m.wall |= (n & kWallPiece) ? bit : 0;
        }
        return m;
    }
};

// One search's arguments after clamping.
struct AStar::Walk {
    int fromX = 0;
    int fromY = 0;
    int toX = 0;  // the destination as given (a range goal moves the end, not this)
    int toY = 0;
    int range = 0;
    bool passWall = false;
    bool wallTarget = false;
    int extraSteps = 0;
    int unitWidth = 0;
    int straightDist = 0;  // D: truncated straight distance start to destination
    int startCell = 0;
    int destCell = 0;
};

// Where a search ended: the path's last cell and the cell its chain of
// parents starts from (-1 when the last cell is the start itself).
struct AStar::End {
    Outcome outcome = Outcome::GaveUp;
    int cell = 0;
    int chainFrom = -1;
};

AStar::AStar() : m_search(std::make_unique<Search>()) {}

AStar::~AStar() = default;

void AStar::initMaps(int width, int height) {
    logicMap.init(width, height);
    areaMap.init(width, height);
    destMap.init(width, height);
    wallAreaMap.init(width, height);
    refreshCells();
}

int AStar::countDistance(int x1, int y1, int x2, int y2) {
    const int dx = x1 - x2;
    const int dy = y1 - y2;
    return dx * dx + dy * dy;
}

int AStar::procDir(int& dir, int& nx, int& ny, int x, int y) {
    if (dir < 0 || dir > 7) {
        return 0;
    }
    nx = x + kDirX[dir];
    ny = y + kDirY[dir];
    return dir + 1;
}

int AStar::findKeyPt_Result(const std::vector<AStarNode>& path) {
    int previous = 999999999;
    bool rose = false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const int f = path[i].f;
        if (!rose) {
            rose = f > previous;
        } else if (f < previous) {
            return static_cast<int>(i) - 1;
        }
        previous = f;
    }
    return -1;
}

void AStar::refreshCells() {
    Search& s = *m_search;
    const int w = logicMap.getWidth();
    const int h = logicMap.getHeight();
    const bool resized = s.width != w || s.height != h;
    if (resized) {
        s.resize(w, h);
    } else if (s.revision == logicMap.revision()) {
        return;
    }
    s.revision = logicMap.revision();
    // A cell's step bits read its neighbours' classes (the outside ring two
    // away is fixed by the size), so only the ring around the changed cells
    // needs new ones: a fallen building changes a few cells of the grid.
    int x0 = w;
    int y0 = h;
    int x1 = -1;
    int y1 = -1;
    for (int y = 0; y < h; ++y) {
        const std::int32_t* row = logicMap.row(y);
        std::uint8_t* out = &s.cells[s.cellAt(0, y)];
        for (int x = 0; x < w; ++x) {
            const std::uint8_t bits = Search::classOf(row[x]);
            if (bits != out[x] || resized) {
                out[x] = bits;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = y;
            }
        }
    }
    if (resized) {
        s.refreshMoves(0, 0, w - 1, h - 1);
    } else if (x1 >= 0) {
        s.refreshMoves(std::max(x0 - 1, 0), std::max(y0 - 1, 0), std::min(x1 + 1, w - 1), std::min(y1 + 1, h - 1));
    }
}

int AStar::search(int fromX, int fromY, int& toX, int& toY, int range, bool passWall, bool toKeyList,
                  bool wallTarget, int extraSteps, int unitWidth) {
    m_nearResult = false;
    std::vector<AStarNode>& out = toKeyList ? m_keyResultList : m_resultList;
    out.clear();
    const int w = logicMap.getWidth();
    const int h = logicMap.getHeight();
    if (w <= 0 || h <= 0) {
        return 0;
    }
    Walk walk;
    walk.fromX = std::clamp(fromX, 0, w - 1);
    walk.fromY = std::clamp(fromY, 0, h - 1);
    toX = std::clamp(toX, 0, w - 1);
    toY = std::clamp(toY, 0, h - 1);
    if (walk.fromX == toX && walk.fromY == toY) {
        return 1;
    }
    refreshCells();
    walk.toX = toX;
    walk.toY = toY;
    walk.range = range;
    walk.passWall = passWall;
    walk.wallTarget = wallTarget;
    walk.extraSteps = extraSteps;
    walk.unitWidth = unitWidth;
    const int dx = walk.fromX - toX;
    const int dy = walk.fromY - toY;
    walk.straightDist = static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    walk.startCell = m_search->cellAt(walk.fromX, walk.fromY);
    walk.destCell = m_search->cellAt(toX, toY);

    const End end = runSearch(walk);
    toX = m_search->xOf(end.cell);
    toY = m_search->yOf(end.cell);
    const int built = procCloseList(walk, end, out);
    if (end.outcome == Outcome::GaveUp) {
        m_nearResult = built != 0;
        return 0;
    }
    return built;
}

AStar::End AStar::runSearch(const Walk& walk) {
    Search& s = *m_search;
    s.startRun();
    const int start = walk.startCell;
    const int dest = walk.destCell;
    const long long budget = static_cast<long long>(walk.straightDist) + walk.extraSteps;
    const bool wide = walk.unitWidth >= 2;
    s.steps[start] = 0;
    s.markOpen(start);
    s.open.push(countDistance(walk.fromX, walk.fromY, walk.toX, walk.toY), start);

    // The closed cell nearest the destination: smallest Manhattan distance,
    // then smallest key, then closed first.
    int nearCell = start;
    int nearDist = INT_MAX;
    int nearKey = INT_MAX;
    const auto gaveUp = [&]() {
        return End{Outcome::GaveUp, nearCell, nearCell == start ? -1 : s.parentOf(nearCell)};
    };

    while (!s.open.empty()) {
        const int c = s.open.pop();
        s.markClosed(c);
        const int cx = s.xOf(c);
        const int cy = s.yOf(c);
        const int g = s.steps[c];
        const int cDist = manhattan(cx, cy, walk.toX, walk.toY);
        const int cKey = g + countDistance(cx, cy, walk.toX, walk.toY);
        if (cDist < nearDist || (cDist == nearDist && cKey < nearKey)) {
            nearCell = c;
            nearDist = cDist;
            nearKey = cKey;
        }
        const bool overBudget = budget < g + 1;
        const Search::Moves& m = s.moves[c];
        unsigned allowed = m.free | (walk.passWall ? m.wall : 0u);
        const int toDestX = walk.toX - cx;
        const int toDestY = walk.toY - cy;
        if (toDestX >= -1 && toDestX <= 1 && toDestY >= -1 && toDestY <= 1 && (toDestX | toDestY) != 0) {
            allowed |= 1u << kDirOfStep[toDestY + 1][toDestX + 1];  // the destination is always passable
        }
        allowed &= m.inside & (wide ? m.wide : 0xffu);
        for (; allowed != 0; allowed &= allowed - 1) {
            const int dir = __builtin_ctz(allowed);
            const int n = c + s.offset[dir];
            const int nx = cx + kDirX[dir];
            const int ny = cy + kDirY[dir];
            bool goal = n == dest;
            if (walk.range > 0) {
                const int ex = nx - walk.toX;
                const int ey = ny - walk.toY;
                goal = static_cast<int>(std::sqrt(static_cast<float>(ex * ex + ey * ey))) <= walk.range;
            }
            if (goal) {
                return End{Outcome::Reached, n, c};
            }
            if (overBudget) {
                return gaveUp();
            }
            if (s.seen(n)) {
                continue;
            }
            s.steps[n] = g + 1;
            s.fromDir[n] = static_cast<std::uint8_t>(dir);
            s.markOpen(n);
            s.open.push(g + 1 + countDistance(nx, ny, walk.toX, walk.toY), n);
        }
    }
    return gaveUp();
}

int AStar::procCloseList(const Walk& walk, const End& end, std::vector<AStarNode>& out) {
    const Search& s = *m_search;
    const auto node = [&](int cell) {
        AStarNode n;
        n.x = s.xOf(cell);
        n.y = s.yOf(cell);
        if (cell == walk.startCell) {
            n.parentX = walk.toX;
            n.parentY = walk.toY;
            n.g = 0;
        } else {
            const int parent = s.parentOf(cell);
            n.parentX = s.xOf(parent);
            n.parentY = s.yOf(parent);
            n.g = s.steps[cell];
        }
        n.step = n.g;
        n.f = n.g + countDistance(n.x, n.y, walk.toX, walk.toY);
        n.startDist = manhattan(n.x, n.y, walk.fromX, walk.fromY);
        n.destDist = manhattan(n.x, n.y, walk.toX, walk.toY);
        return n;
    };

    // The destination node as the search made it at the start, moved to
    // the cell the path ends at; a nearest-cell end takes that cell's parent.
    AStarNode last;
    last.x = s.xOf(end.cell);
    last.y = s.yOf(end.cell);
    last.parentX = walk.toX;
    last.parentY = walk.toY;
    if (end.outcome == Outcome::GaveUp && end.chainFrom >= 0) {
        last.parentX = s.xOf(end.chainFrom);
        last.parentY = s.yOf(end.chainFrom);
    }
    last.f = countDistance(walk.fromX, walk.fromY, walk.toX, walk.toY);
    last.g = 0;
    last.step = 0;
    last.startDist = manhattan(walk.fromX, walk.fromY, walk.toX, walk.toY);
    last.destDist = 0;

    std::vector<int>& chain = m_search->chain;
    chain.clear();
    if (end.cell != walk.startCell) {
        for (int cell = end.chainFrom;; cell = s.parentOf(cell)) {
            chain.push_back(cell);
            if (cell == walk.startCell) {
                break;
            }
        }
    }
    out.reserve(chain.size() + 1);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        out.push_back(node(*it));
    }
    out.push_back(last);

    if (&out == &m_resultList && !walk.passWall) {
        straighten(walk);
    }
    return 1;
}

void AStar::straighten(const Walk& walk) {
    const int key = findKeyPt_Result(m_resultList);
    if (key < 0) {
        return;
    }
    const int keyX = m_resultList[key].x;
    const int keyY = m_resultList[key].y;
    int toX = keyX;
    int toY = keyY;
    const int found = search(m_resultList.front().x, m_resultList.front().y, toX, toY, walk.range, walk.passWall,
                             true, walk.wallTarget, walk.extraSteps, walk.unitWidth);
    if (found != 1 || toX != keyX || toY != keyY) {
        return;
    }
    procResult(keyX, keyY);
}

int AStar::procResult(int x, int y) {
    // The sub-path replaces the nodes before the key point, so the key point
    // stands twice in a row: the sub-path's end and the first path's node.
    const auto at = std::find_if(m_resultList.begin(), m_resultList.end(),
                                 [&](const AStarNode& n) { return n.x == x && n.y == y; });
    m_resultList.erase(m_resultList.begin(), at);
    m_resultList.insert(m_resultList.begin(), m_keyResultList.begin(), m_keyResultList.end());
    return 1;
}

}  // namespace fort
