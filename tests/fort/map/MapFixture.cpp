#include "MapFixture.h"

#include <sstream>

namespace fort::test {

DrawnMap loadMap(AStar& astar, const std::vector<std::string>& rows) {
    DrawnMap map;
    map.rows = rows;
    const int h = static_cast<int>(rows.size());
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

}  // namespace fort::test
