#pragma once

#include <string>
#include <vector>

namespace testing_support {

// A frame of a fixture sheet: its image name (".png" is added) and size.
struct FixtureFrame {
    std::string name;
    int width = 0;
    int height = 0;
};

// Writes NAME.plist and NAME.png under the assets root: the frames side by
// side in one row of a solid picture, so frame sizes are exact.
void writeSheet(const std::string& sheetName, const std::vector<FixtureFrame>& frames);

// The frames "<prefix>001" .. count, all of one size.
std::vector<FixtureFrame> frameRun(const std::string& prefix, int count, int width, int height);

}  // namespace testing_support
