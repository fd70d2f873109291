/*
 * A sprite sheet is made up on disk for tests: a plist that lists the frames, and a
 * single-coloured PNG large enough to hold them. The frames stand side by side in one row, so only
 * their names, sizes and places matter.
 */
#include "SheetFixture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ImageFixtures.h"

namespace testing_support {

void writeSheet(const std::string& sheetName, const std::vector<FixtureFrame>& frames) {
    std::string list = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>";
    int x = 0;
    int height = 1;
    for (const FixtureFrame& frame : frames) {
        // Frames of width 10 and 20 start at x 0 and 10 and give an image 30 wide; its height is
        // that of the tallest frame.
        list += "<key>" + frame.name + ".png</key><dict><key>frame</key><string>{{" + std::to_string(x) + ",0},{" +
                std::to_string(frame.width) + "," + std::to_string(frame.height) + "}}</string></dict>";
        x += frame.width;
        height = std::max(height, frame.height);
    }
    list += "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>" +
            sheetName + ".png</string></dict></dict></plist>";
    const std::string path = engine::FileUtils::instance().fullPathForFilename(sheetName + ".plist");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << list;
    // With no frames the image is still 1 by 1.
    writePngAsset(sheetName + ".png", *engine::Image::create(std::max(x, 1), height, engine::Color4B(200, 100, 50, 255)));
}

std::vector<FixtureFrame> frameRun(const std::string& prefix, const int count, const int width, const int height) {
    std::vector<FixtureFrame> frames;
    for (int number = 1; number <= count; ++number) {
        char suffix[16];
        // Numbers start at 1 and are padded to three digits: prefix "walk" and count 2 give
        // "walk001" and "walk002".
        std::snprintf(suffix, sizeof suffix, "%03d", number);
        frames.push_back({prefix + suffix, width, height});
    }
    return frames;
}

}  // namespace testing_support
