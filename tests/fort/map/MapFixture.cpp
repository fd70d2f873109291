/*
 * Turns small hand-written maps into loaded finder grids, and turns paths and labels back into
 * text that an assertion can compare. A drawing goes through loadMap, which fills just the logic
 * map and keeps the text so that drawPath can lay a path over it. Building views go through
 * loadBase, which sizes the grids, fills the logic map and only then labels areas and walls.
 */
#include "MapFixture.h"

#include <sstream>

#include "fort/map/LogicMaps.h"

namespace fort::test {

DrawnMap loadMap(AStar& astar, const std::vector<std::string>& rows) {
    DrawnMap map;
    map.rows = rows;
    const int h = static_cast<int>(rows.size());
    // The first row sets the width: longer rows are cut off there, and shorter ones leave their
    // missing cells as initMaps set them.
    const int w = h > 0 ? static_cast<int>(rows[0].size()) : 0;
    astar.initMaps(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w && x < static_cast<int>(rows[y].size()); ++x) {
            const char c = rows[y][x];
            if (c == '#' || c == 'd') {
                astar.logicMap.set(x, y, kFixtureBuilding);
            } else if (c == 'W') {
                astar.logicMap.set(x, y, kFixtureWall);
            }
            // Tested apart from the building characters because 'd' must both mark its cell and
            // set the destination.
            if (c == 'S') {
                map.startX = x;
                map.startY = y;
            } else if (c == 'D' || c == 'd') {
                map.destX = x;
                map.destY = y;
            }
        }
    }
    return map;
}

std::string formatPath(const std::vector<AStarNode>& path) {
    std::ostringstream out;
    for (std::size_t i = 0; i < path.size(); ++i) {
        out << (i ? " " : "") << path[i].x << ',' << path[i].y;
    }
    return out.str();
}

std::string drawPath(const DrawnMap& map, const std::vector<AStarNode>& path) {
    std::vector<std::string> rows = map.rows;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const int x = path[i].x;
        const int y = path[i].y;
        if (y >= 0 && y < static_cast<int>(rows.size()) && x >= 0 && x < static_cast<int>(rows[y].size())) {
            // Step 10 is drawn as 0 again, and a cell visited twice shows the later step.
            rows[y][x] = static_cast<char>('0' + i % 10);
        }
    }
    std::string out = "\n";
    for (const std::string& row : rows) {
        out += row + "\n";
    }
    return out;
}

std::string formatLabels(const MapData& labels) {
    std::ostringstream out;
    for (int y = 0; y < labels.getHeight(); ++y) {
        for (int x = 0; x < labels.getWidth(); ++x) {
            const int label = labels.get(x, y);
            out << (x ? " " : "");
            if (label == -1) {
                out << '-';
            } else {
                out << label;
            }
        }
        out << '\n';
    }
    return out.str();
}

BuildingView building(int x, int y, int width, int id, int kind) {
    BuildingView b;
    b.x = x;
    b.y = y;
    b.width = width;
    b.id = id;
    b.kind = kind;
    // The half is a whole number: width 2 at x 10 gives centre 9, while width 1 keeps 10.
    b.centreX = static_cast<float>(width < 2 ? x : x - width / 2);
    b.centreY = static_cast<float>(width < 2 ? y : y - width / 2);
    b.defence = kind == 3 || kind == 6 || kind == 7 || kind == 11;
    // Dropping the last two digits leaves the type, so 20301 becomes 203 and counts as a resource.
    const int type = id / 100;
    b.resource = type >= 203 && type <= 206;
    b.destroyable = id < 50000 && type != 305;
    return b;
}

BuildingView wallPiece(int x, int y, int pieces) {
    BuildingView b = building(x, y, 2, kFixtureWall, 5);
    b.wallCount = pieces;
    return b;
}

void loadBase(AStar& astar, int width, int height, const std::vector<BuildingView>& buildings) {
    astar.initMaps(width, height);
    std::vector<MapBuilding> footprints;
    for (const BuildingView& b : buildings) {
        footprints.push_back({b.x, b.y, b.width, b.id, b.kind, b.standing});
    }
    fillLogicMap(astar.logicMap, footprints);
    astar.rebuildMapArea();
    astar.rebuildMapArea_Wall();
}

}  // namespace fort::test
