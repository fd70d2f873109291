/*
 * Tests the path search in two ways: small drawn maps with the expected path written out as text,
 * and random or changing maps on which a plain reference search must give the same answer. loadMap
 * turns a drawing into the finder's logic map and yields the start and destination; search then
 * fills the result list, and formatPath turns it into text to compare. The destination goes in by
 * reference and search may move it to the cell where the path ends, so each search here gets its
 * own copy. The last table covers procDestPt, which moves an occupied destination back toward the
 * source before any search.
 */
#include "fort/map/AStar.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "AStarReference.h"
#include "MapFixture.h"

namespace fort {
namespace {

using test::drawPath;
using test::formatPath;
using test::loadMap;

// One row of the path table: the map and search settings first, then the three outcomes that must
// hold together.
struct PathCase {
    const char* name;
    std::vector<std::string> map;
    // Counted in cells, not squared: from (0,0) toward (8,0) with range 2 the path ends at (6,0),
    // two cells short. With 0 the path has to reach the destination itself.
    int range;
    // Lets the walker step onto wall pieces, while a building still blocks it: on the map SW over
    // #D the path goes over the wall at (1,0), because the building at (0,1) forbids the diagonal.
    bool passWall;
    // Allowance for detours. The same map with the long way round is solved with 30 and given up
    // with 0, where the path then stops at (1,2).
    int extraSteps;
    // A width of 2 bars the outermost ring of cells, so a walk along row 1 toward (4,1) ends at
    // (3,1); a width of 1 reaches it.
    int unitWidth;
    // 1 when the path arrives, which includes stopping within range, and 0 when it does not.
    int result;
    // In this table it is true exactly where result is 0: the list then holds the path to the
    // nearest cell reached, which may be the start alone.
    bool nearResult;
    const char* path;  // start cell first; the last cell is where the path ends
};

// Small grids with their paths written out. Keys: f = steps + squared
// distance to the destination; equal keys in the order they were met.
const PathCase kPathCases[] = {
    {"straight ahead", {".....", "S...D", "....."}, 0, false, 30, 1, 1, false, "0,1 1,1 2,1 3,1 4,1"},
    {"open diagonal", {"S...", "....", "....", "...D"}, 0, false, 30, 1, 1, false, "0,0 1,1 2,2 3,3"},
    {"destination on a building is reached", {"S..", ".#.", "..d"}, 0, false, 30, 1, 1, false,
     "0,0 1,0 2,0 2,1 2,2"},
    {"diagonal between free side cells", {"S.", ".d"}, 0, false, 30, 1, 1, false, "0,0 1,1"},
    {"no diagonal past a building's corner", {"S#", ".d"}, 0, false, 30, 1, 1, false, "0,0 0,1 1,1"},
    {"diagonal between two wall pieces touching at a corner", {"SW", "WD"}, 0, false, 30, 1, 1, false, "0,0 1,1"},
    {"no diagonal past a wall piece beside a free cell", {"SW", ".D"}, 0, false, 30, 1, 1, false, "0,0 0,1 1,1"},
    {"walled in: the path ends at the start", {"SW", "#D"}, 0, false, 30, 1, 0, true, "0,0"},
    {"wall jumper crosses the wall piece", {"SW", "#D"}, 0, true, 30, 1, 1, false, "0,0 1,0 1,1"},
    // The start is within range: the first passable neighbour (left) ends it.
    {"range ends at the first neighbour in range", {".......", "..S..D.", "......."}, 4, false, 30, 1, 1, false,
     "2,1 1,1"},
    {"range stops short of the destination", {"S.......D"}, 2, false, 30, 1, 1, false, "0,0 1,0 2,0 3,0 4,0 5,0 6,0"},
    {"wide walker keeps off the outer ring", {".....", ".S..D", "....."}, 0, false, 30, 2, 0, true, "1,1 2,1 3,1"},
    {"narrow walker may use the outer ring", {".....", ".S..D", "....."}, 0, false, 30, 1, 1, false,
     "1,1 2,1 3,1 4,1"},
    // The first path rises from f 27 to 33 at (3,0), then falls: the key
    // point (3,0) is reached again straight and stands twice.
    {"detour straightened at its key point",
     {"..........", "....#.....", ".S..#...D.", "....#.....", ".........."}, 0, false, 30, 1, 1, false,
     "1,2 2,1 3,0 3,0 4,0 5,0 6,1 7,2 8,2"},
    // (2,3) and (4,1) are both 2 from the destination; (2,3) has the smaller f.
    {"enclosed destination: path to the nearest reached cell",
     {"S......", ".......", "...###.", "...#D#.", "...###."}, 0, false, 30, 1, 0, true, "0,0 1,1 2,2 2,3"},
    {"long way round within the budget", {"S.#.....", "..#.....", "..#..D..", "..#.....", "........"}, 0, false, 30,
     1, 1, false, "0,0 1,1 1,2 1,3 1,4 1,4 2,4 3,4 4,3 5,2"},
    {"long way round past the budget", {"S.#.....", "..#.....", "..#..D..", "..#.....", "........"}, 0, false, 0, 1,
     0, true, "0,0 1,1 1,2"},
};

class PathTable : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathTable, FindsThePathWrittenOut) {
    const PathCase& c = GetParam();
    AStar astar;
    const test::DrawnMap map = loadMap(astar, c.map);
    // Copies, because search writes the end cell back through these two references and the map's
    // own destination is still needed for drawPath.
    int toX = map.destX;
    int toY = map.destY;
    const int result = astar.search(map.startX, map.startY, toX, toY, c.range, c.passWall, false, false,
                                    c.extraSteps, c.unitWidth);
    EXPECT_EQ(c.result, result);
    EXPECT_EQ(c.nearResult, astar.nearResult());
    EXPECT_EQ(c.path, formatPath(astar.resultList())) << drawPath(map, astar.resultList());
    // back() on an empty list is undefined, so the test has to stop here if no node came back.
    ASSERT_FALSE(astar.resultList().empty());
    // The coordinates handed back must name the path's last cell in every ending, including a stop
    // within range and a path to the nearest cell.
    EXPECT_EQ(astar.resultList().back().x, toX);
    EXPECT_EQ(astar.resultList().back().y, toY);
}

// The generator turns each case name into a test name. GoogleTest accepts letters, digits and
// underscores there and needs the names to be unique, so two cases must differ in more than
// punctuation.
INSTANTIATE_TEST_SUITE_P(AStar, PathTable, ::testing::ValuesIn(kPathCases),
                         [](const ::testing::TestParamInfo<PathCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) {
                                 // The cast matters: isalnum is undefined for a negative char,
                                 // which a character beyond ASCII can be where char is signed.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// Success does not promise a path: with start and destination equal the result is 1 and the list
// is empty, so a caller must check before taking the first or last node.
TEST(AStar, StartOnTheDestinationGivesAnEmptyPath) {
    AStar astar;
    loadMap(astar, {"...", ".S.", "..."});
    int toX = 1;
    int toY = 1;
    EXPECT_EQ(1, astar.search(1, 1, toX, toY, 0, false, false, false, 30, 1));
    EXPECT_TRUE(astar.resultList().empty());
    EXPECT_FALSE(astar.nearResult());
}

// On this grid of 4 by 3 the start (-3,7) becomes (0,2) and the destination (99,-5) becomes (3,0).
// The clamped destination is also what the caller gets back.
TEST(AStar, CoordinatesOffTheGridAreClamped) {
    AStar astar;
    loadMap(astar, {"....", "....", "...."});
    int toX = 99;
    int toY = -5;
    EXPECT_EQ(1, astar.search(-3, 7, toX, toY, 0, false, false, false, 30, 1));
    EXPECT_EQ(3, toX);
    EXPECT_EQ(0, toY);
    EXPECT_EQ("0,2 1,1 2,0 3,0", formatPath(astar.resultList()));
}

// Without initMaps there is no cell to stand on. The result is 0 as for a blocked path, but
// nearResult stays false and the list empty, which tells this case from a path to the nearest
// cell.
TEST(AStar, UninitialisedGridFindsNothing) {
    AStar astar;
    int toX = 3;
    int toY = 3;
    EXPECT_EQ(0, astar.search(0, 0, toX, toY, 0, false, false, false, 30, 1));
    EXPECT_TRUE(astar.resultList().empty());
    EXPECT_FALSE(astar.nearResult());
}

TEST(AStar, SearchFollowsLogicMapChanges) {
    AStar astar;
    loadMap(astar, {"S.D"});
    int toX = 2;
    int toY = 0;
    ASSERT_EQ(1, astar.search(0, 0, toX, toY, 0, false, false, false, 30, 1));
    // Writes straight into the logic map and calls no refresh, so the finder has to notice the
    // change by itself. The map is one row high, so this building closes the way completely and
    // the second path is the start alone.
    astar.logicMap.set(1, 0, test::kFixtureBuilding);
    toX = 2;
    EXPECT_EQ(0, astar.search(0, 0, toX, toY, 0, false, false, false, 30, 1));
    EXPECT_EQ("0,0", formatPath(astar.resultList()));
}

// Random grids: the fast search must give exactly the plain search's
// results, node for node, in every mode.
TEST(AStar, AgreesWithThePlainSearchOnRandomGrids) {
    // The fixed seed makes every run build the same grids, and the standard fixes the output of
    // mt19937. The minimum counts at the end of the test depend on this sequence: adding, removing
    // or reordering a draw changes everything after it.
    std::mt19937 random(20240611u);
    AStar astar;
    int straightened = 0;
    int nearest = 0;
    int movedByRange = 0;
    for (int round = 0; round < 1500; ++round) {
        const int w = 4 + static_cast<int>(random() % 20);
        const int h = 4 + static_cast<int>(random() % 20);
        astar.initMaps(w, h);
        // Percentage of filled cells, 0 to 44, shared between the two kinds of obstacle: at 30,
        // rolls 0 to 14 give a wall piece, 15 to 29 a building, and the rest stay free.
        const int density = static_cast<int>(random() % 45);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int roll = static_cast<int>(random() % 100);
                if (roll < density / 2) {
                    astar.logicMap.set(x, y, test::kFixtureWall);
                } else if (roll < density) {
                    astar.logicMap.set(x, y, test::kFixtureBuilding);
                }
            }
        }
        // Holds a reference to the finder's own logic map, so both searches read the same cells
        // and the finder must outlive it.
        test::AStarReference plain(astar.logicMap);
        // Several queries on one grid also show that nothing left over from one search leaks into
        // the next.
        for (int query = 0; query < 4; ++query) {
            // Start and destination are drawn without looking at the map, so they may be occupied
            // or coincide, and both searches must agree on those cases too.
            const int fromX = static_cast<int>(random() % w);
            const int fromY = static_cast<int>(random() % h);
            const int destX = static_cast<int>(random() % w);
            const int destY = static_cast<int>(random() % h);
            // Two queries in three have range 0 outright; the others draw 0 to 3.
            const int range = random() % 3 == 0 ? static_cast<int>(random() % 4) : 0;
            const bool passWall = random() % 4 == 0;
            const int extraSteps = static_cast<int>(random() % 40);
            const int unitWidth = 1 + static_cast<int>(random() % 2);
            int fastX = destX;
            int fastY = destY;
            int plainX = destX;
            int plainY = destY;
            const int fast =
                astar.search(fromX, fromY, fastX, fastY, range, passWall, false, false, extraSteps, unitWidth);
            const int slow = plain.search(fromX, fromY, plainX, plainY, range, passWall, false, extraSteps, unitWidth);
            // Attaches the query's settings to any failure below it in this scope, which is enough
            // to rebuild the failing case.
            SCOPED_TRACE(::testing::Message() << "round " << round << " query " << query << " from " << fromX << ','
                                              << fromY << " to " << destX << ',' << destY << " range " << range
                                              << " passWall " << passWall << " extra " << extraSteps << " width "
                                              << unitWidth);
            ASSERT_EQ(slow, fast);
            ASSERT_EQ(plain.nearResult, astar.nearResult());
            ASSERT_EQ(plainX, fastX);
            ASSERT_EQ(plainY, fastY);
            // Must come before the loop, which indexes both lists by the size of the plain one.
            ASSERT_EQ(plain.resultList.size(), astar.resultList().size());
            for (std::size_t i = 0; i < plain.resultList.size(); ++i) {
                const AStarNode& a = plain.resultList[i];
                const AStarNode& b = astar.resultList()[i];
                // Compares parents, costs and distances as well as cells, so two paths that look
                // the same but were reached differently still fail.
                ASSERT_EQ(std::tie(a.x, a.y, a.parentX, a.parentY, a.f, a.g, a.step, a.startDist, a.destDist),
                          std::tie(b.x, b.y, b.parentX, b.parentY, b.f, b.g, b.step, b.startDist, b.destDist))
                    << "node " << i;
            }
            const std::vector<AStarNode>& path = astar.resultList();
            for (std::size_t i = 1; i < path.size(); ++i) {
                // Two equal nodes in a row are the trace of a key point that straightening reached
                // again, like (3,0) in the table of written paths.
                straightened += path[i] == path[i - 1] ? 1 : 0;
            }
            nearest += fast == 0 && astar.nearResult() ? 1 : 0;
            // Counts arrivals whose end cell is not the requested one, which shows that the range
            // ended the search early.
            movedByRange += fast == 1 && range > 0 && (fastX != destX || fastY != destY) ? 1 : 0;
        }
    }
    // The grids exercise every ending and the straightening.
    EXPECT_GT(straightened, 300);
    // Out of 6000 queries. Without these floors a changed generator could yield trivial maps on
    // which both searches agree without testing anything.
    EXPECT_GT(nearest, 600);
    EXPECT_GT(movedByRange, 600);
}

// The fast search's results against the plain search's, node for node.
::testing::AssertionResult searchesAlike(AStar& astar, test::AStarReference& plain, int fromX, int fromY, int destX,
                                         int destY, int range, bool passWall, int extraSteps, int unitWidth) {
    int fastX = destX;
    int fastY = destY;
    int plainX = destX;
    int plainY = destY;
    const int fast = astar.search(fromX, fromY, fastX, fastY, range, passWall, false, false, extraSteps, unitWidth);
    const int slow = plain.search(fromX, fromY, plainX, plainY, range, passWall, false, extraSteps, unitWidth);
    // Failures are returned, not asserted, so that the calling test can add its round and query to
    // the message.
    if (fast != slow || astar.nearResult() != plain.nearResult || fastX != plainX || fastY != plainY) {
        return ::testing::AssertionFailure() << "result " << fast << " vs " << slow << ", end " << fastX << ','
                                             << fastY << " vs " << plainX << ',' << plainY;
    }
    // Equal text also means equally many nodes, which keeps the indexed loop below within both
    // lists.
    if (formatPath(astar.resultList()) != formatPath(plain.resultList)) {
        return ::testing::AssertionFailure() << "path " << formatPath(astar.resultList()) << " vs "
                                             << formatPath(plain.resultList);
    }
    for (std::size_t i = 0; i < plain.resultList.size(); ++i) {
        const AStarNode& a = plain.resultList[i];
        const AStarNode& b = astar.resultList()[i];
        if (std::tie(a.parentX, a.parentY, a.f, a.g, a.startDist, a.destDist) !=
            std::tie(b.parentX, b.parentY, b.f, b.g, b.startDist, b.destDist)) {
            return ::testing::AssertionFailure() << "node " << i << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}

// One finder over a map that keeps changing between searches, as buildings
// fall and walls go up: it refreshes only around the changed cells, and
// must still search exactly as the plain search does on the map as it is.
TEST(AStar, AgreesWithThePlainSearchAsTheMapChanges) {
    // The seed fixes the whole series of changes, and a failure in a late round depends on all the
    // earlier ones, because the map is never reset.
    std::mt19937 random(7031u);
    AStar astar;
    const int w = 22;
    const int h = 18;
    astar.initMaps(w, h);
    test::AStarReference plain(astar.logicMap);
    // Free, a building, a wall piece, and a filled cell that is no building.
    const int values[] = {0, 0, test::kFixtureBuilding, test::kFixtureWall, 7};
    for (int round = 0; round < 800; ++round) {
        const int changes = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < changes; ++i) {
            // Squares of 1 to 4 cells, some cut by an edge.
            const int x = static_cast<int>(random() % (w + 2)) - 2;
            // From -2 to h - 1, so a square can stick out at either end; one of size 1 or 2
            // starting at -2 misses the grid and must change nothing.
            const int y = static_cast<int>(random() % (h + 2)) - 2;
            const int size = 1 + static_cast<int>(random() % 4);
            // Free stands twice among the five values, so two changes in five clear cells and the
            // map does not just fill up over the rounds.
            astar.logicMap.set(x, y, size, size, values[random() % 5]);
        }
        for (int query = 0; query < 3; ++query) {
            const int fromX = static_cast<int>(random() % w);
            const int fromY = static_cast<int>(random() % h);
            const int destX = static_cast<int>(random() % w);
            const int destY = static_cast<int>(random() % h);
            const bool passWall = random() % 4 == 0;
            const int unitWidth = 1 + static_cast<int>(random() % 2);
            ASSERT_TRUE(searchesAlike(astar, plain, fromX, fromY, destX, destY, 0, passWall, 40, unitWidth))
                << "round " << round << " query " << query << " from " << fromX << ',' << fromY << " to " << destX
                << ',' << destY << " passWall " << passWall << " width " << unitWidth;
        }
    }
}

}  // namespace
}  // namespace fort

namespace fort {
namespace {

// One row for procDestPt: source and wanted destination, then the destination expected back.
struct DestPtCase {
    const char* name;
    std::vector<std::string> map;
    int fromX, fromY, toX, toY;
    int expectX, expectY;
};

// With the source at x 0 and the destination at x 9, the walk looks at 9, 8, 7 and so on. The
// result need not be free: with buildings on 4 to 9 it comes back as (4,0), itself a building.
const DestPtCase kDestPtCases[] = {
    {"free destination stays", {"S........."}, 0, 0, 9, 0, 9, 0},
    {"first free cell toward the source", {"S....#.###"}, 0, 0, 9, 0, 6, 0},
    {"fifth cell free: still within half the way", {"S...#.####"}, 0, 0, 9, 0, 5, 0},
    // Nothing free in the first half: the end keeps the last step's x.
    {"nothing free in half the way", {"S...######"}, 0, 0, 9, 0, 4, 0},
    // Along x with slope -1/2: (6,3) taken, then (5,2) (2.5 truncated).
    {"slope along x", {"S......", ".......", ".......", "......#"}, 0, 0, 6, 3, 5, 2},
    // Along y (|dy| not below |dx|): (3,3) taken, then (2,2).
    {"slope along y", {"S...", "....", "....", "...#"}, 0, 0, 3, 3, 2, 2},
};

TEST(AStar, ProcDestPtWalksBackToAFreeCell) {
    for (const DestPtCase& c : kDestPtCases) {
        AStar astar;
        loadMap(astar, c.map);
        int toX = c.toX;
        int toY = c.toY;
        // Changes toX and toY in place, hence the local copies of the constant table row.
        astar.procDestPt(c.fromX, c.fromY, toX, toY);
        EXPECT_EQ(c.expectX, toX) << c.name;
        EXPECT_EQ(c.expectY, toY) << c.name;
    }
}

}  // namespace
}  // namespace fort
