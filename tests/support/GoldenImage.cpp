/*
 * Checks a rendered picture against a stored PNG pixel for pixel, with no tolerance. matchesGolden
 * encodes the picture, then either overwrites the golden or decodes it and lets difference
 * describe the mismatch, where an empty description means equal. Goldens live in the source tree
 * and mismatching pictures go to the build tree, so a failed comparison leaves the golden as it
 * was.
 */
#include "GoldenImage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Paths.h"
#include "engine/image/PngCodec.h"

namespace testing_support {

namespace {

std::filesystem::path sourceFolder() {
    return std::filesystem::path(sourceDir()) / "tests";
}

std::filesystem::path actualFolder() {
    return std::filesystem::path(binaryDir()) / "golden-actual";
}

bool writeFile(const std::filesystem::path& path, const engine::Bytes& bytes) {
    std::error_code ignored;
    // An error here is ignored because the open that follows then fails, and the returned stream
    // state tells the caller.
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::optional<engine::Image> readGolden(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const engine::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return engine::decodePng(bytes);
}

// What differs, or "" when the pictures are the same.
std::string difference(const engine::Image& actual, const engine::Image& golden) {
    std::ostringstream out;
    // Sizes are settled first because the loops run over the actual picture's bounds and would
    // read past a smaller golden.
    if (actual.width() != golden.width() || actual.height() != golden.height()) {
        out << "size " << actual.width() << "x" << actual.height() << ", golden " << golden.width() << "x"
            << golden.height();
        return out.str();
    }
    int count = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const engine::Color4B a = actual.pixel(x, y);
            const engine::Color4B g = golden.pixel(x, y);
            // The count rises only for differing pixels, and its old value picks out the first.
            // Three differing pixels give one position and "3 pixels differ".
            if (a != g && count++ == 0) {
                out << "first at (" << x << ", " << y << " from the top): (" << int(a.r) << "," << int(a.g) << ","
                    << int(a.b) << "," << int(a.a) << "), golden (" << int(g.r) << "," << int(g.g) << ","
                    << int(g.b) << "," << int(g.a) << ")";
            }
        }
    }
    if (count == 0) {
        return {};
    }
    out << "; " << count << " pixels differ";
    return out.str();
}

}  // namespace

::testing::AssertionResult matchesGolden(const engine::Image& actual, const std::string& name) {
    const std::optional<engine::Bytes> png = engine::encodePng(actual);
    if (!png) {
        return ::testing::AssertionFailure() << "the picture cannot be encoded";
    }
    const std::filesystem::path golden = sourceFolder() / name;
    const char* update = std::getenv("VELLUM_UPDATE_GOLDENS");
    // Only the exact value "1" updates; "0" or "true" still compares.
    if (update && std::string(update) == "1") {
        return writeFile(golden, *png) ? ::testing::AssertionSuccess()
                                       : ::testing::AssertionFailure() << "cannot write " << golden;
    }
    const std::optional<engine::Image> expected = readGolden(golden);
    // An unreadable golden counts as a difference, so a new test also gets its actual picture
    // written out to look at.
    const std::string differs = expected ? difference(actual, *expected) : "no readable golden at " + golden.string();
    if (differs.empty()) {
        return ::testing::AssertionSuccess();
    }
    const std::filesystem::path written = actualFolder() / name;
    writeFile(written, *png);
    return ::testing::AssertionFailure() << name << ": " << differs << "; the actual picture is " << written
                                         << " (VELLUM_UPDATE_GOLDENS=1 makes it the golden)";
}

}  // namespace testing_support
