/*
 * Checks how names become bytes and how bytes reach the disk. A resource provider, when set, is
 * asked before the asset folder; absolute paths and writes are accepted only inside the roots.
 * FileUtils is one shared instance, so each test first creates ScopedFileRoots to work in
 * temporary folders, and a provider that is set must be taken off again before it goes.
 */
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::Bytes;
using engine::FileUtils;

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

class StubProvider : public engine::ResourceProvider {
public:
    std::optional<Bytes> readResource(const std::string& name, const std::string&) override {
        // Noted before answering, so the list holds every question, including those without a
        // result.
        asked.push_back(name);
        if (name == "packed.csv") {
            return bytesOf("from pack");
        }
        return std::nullopt;
    }
    std::vector<std::string> asked;
};

TEST(FileUtils, ReadsAssetsByNameAndAbsolutePathsInsideTheRoots) {
    testing_support::ScopedFileRoots roots;
    roots.assets().write("dir/a.txt", "asset");
    roots.writable().write("b.txt", "writable");
    auto& files = FileUtils::instance();
    EXPECT_EQ(files.getFileData("dir/a.txt", "rb"), bytesOf("asset"));
    EXPECT_EQ(files.getFileData(roots.writable().file("b.txt"), "rb"), bytesOf("writable"));
}

TEST(FileUtils, AsksTheResourceProviderFirst) {
    testing_support::ScopedFileRoots roots;
    roots.assets().write("packed.csv", "from folder");
    StubProvider provider;
    auto& files = FileUtils::instance();
    files.setResourceProvider(&provider);
    EXPECT_EQ(files.getFileData("packed.csv", "r"), bytesOf("from pack"));
    // The shared instance outlives this local provider and would otherwise keep a pointer to a
    // destroyed object.
    files.setResourceProvider(nullptr);
    EXPECT_EQ(files.getFileData("packed.csv", "r"), bytesOf("from folder"));
    // A single entry: asked once while set, and not again by the second read.
    EXPECT_EQ(provider.asked, std::vector<std::string>{"packed.csv"});
}

TEST(FileUtils, RefusesNamesOutsideTheRoots) {
    testing_support::ScopedFileRoots roots;
    testing_support::TempDir elsewhere;
    elsewhere.write("secret", "x");
    roots.assets().write("ok.txt", "ok");
    auto& files = FileUtils::instance();
    struct Case {
        std::string name;
    };
    // The second name climbs out of the asset folder and into the other temporary one. The search
    // starts before the trailing slash, so "/tmp/abc/" yields "abc/" and the name becomes
    // "../abc/secret". The third would end at a file inside the root, yet the ".." alone gets it
    // refused.
    const Case cases[] = {
        {elsewhere.file("secret")},
        {"../" + elsewhere.path().substr(elsewhere.path().rfind('/', elsewhere.path().size() - 2) + 1) + "secret"},
        {"dir/../ok.txt"},
        {"/etc/passwd"},
    };
    for (const auto& c : cases) {
        testing_support::LogCapture log;
        EXPECT_FALSE(files.getFileData(c.name, "rb")) << c.name;
        EXPECT_TRUE(log.contains("refused")) << c.name;
    }
    EXPECT_FALSE(files.writeFile(elsewhere.file("new"), bytesOf("x")));
    // This path begins with the writable root and still leaves it, so comparing the beginning is
    // not enough.
    EXPECT_FALSE(files.writeFile(roots.writable().path() + "../escape", bytesOf("x")));
}

TEST(FileUtils, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
    testing_support::ScopedFileRoots roots;
    auto& files = FileUtils::instance();
    const std::string target = roots.writable().file("store.dat");
    // The first text is the longer one, so a write that did not cut the old content would leave
    // its tail behind.
    ASSERT_TRUE(files.writeFile(target, bytesOf("first, longer text")));
    ASSERT_TRUE(files.writeFile(target, bytesOf("second")));
    EXPECT_EQ(roots.writable().read("store.dat"), "second");
    EXPECT_FALSE(files.fileExists(target + ".tmp"));
}

TEST(FileUtils, MissingOrEmptyNamesReadNothing) {
    testing_support::ScopedFileRoots roots;
    roots.assets().write("empty.txt", "");
    auto& files = FileUtils::instance();
    EXPECT_FALSE(files.getFileData("", "rb"));
    EXPECT_FALSE(files.getFileData("empty.txt", ""));
    // Capturing starts only here, so the message found must come from the absent file.
    testing_support::LogCapture log;
    EXPECT_FALSE(files.getFileData("absent.txt", "rb"));
    EXPECT_TRUE(log.contains("absent.txt"));
    // An existing file without content gives a present value of zero bytes, which callers can tell
    // from a failed read.
    EXPECT_EQ(files.getFileData("empty.txt", "rb"), Bytes{});
}

}  // namespace
