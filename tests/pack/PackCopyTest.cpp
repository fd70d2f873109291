/*
 * Checks when a start copies the base pack from the package into the writable folder again and
 * when it keeps the copy it has. Each case makes a current copy, changes one side, starts once
 * more and compares the copy's inode to see whether a new file took its place. Whatever happened,
 * the copy must end up current and serve the right text.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "pack/LMCrypt_Android.h"
#include "pack/PackCopy.h"
#include "tests/pack/PackFixtures.h"

namespace {

using pack_fixtures::packOf;

class PackCopy : public pack_fixtures::PackReaderTest {
protected:
    std::string packagePath() const { return m_roots.assets().file("data.mpg"); }
    std::string copyPath() const { return m_roots.writable().file("data.mpg"); }

    // The copy is written beside its place and renamed: a new file each time.
    // The first one is held open, so its number is not given to the next.
    ino_t copyInode() const {
        struct stat status {};
        // Returns 0 when there is no copy.
        return ::stat(copyPath().c_str(), &status) == 0 ? status.st_ino : 0;
    }
};

// A time well apart from the file system's own stamps.
void setModified(const std::string& path, time_t seconds) {
    // The first entry is the access time, which is left alone; only the modification time is set.
    const timespec times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

off_t fileSize(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}

// What happens between two starts, and whether the second copies the package again.
struct Between {
    const char* what;
    // Runs after the first start and before the second; it captures the fixture, so it acts on the
    // same folders.
    std::function<void()> change;
    bool copiedAgain;
    const char* served;
};

TEST_F(PackCopy, ALaterStartKeepsACurrentCopyAndCopiesAgainWhenEitherSideChanged) {
    // The times lie on either side of the package's 1500000000. In the last case b.csv replaces
    // a.csv at equal length, and stampCopy then makes the time agree too, so only the contents can
    // give the difference away.
    const Between cases[] = {
        {"nothing", [] {}, false, "alpha"},
        {"the package replaced",
         [this] {
             putBase(packOf({{"a.csv", "gamma, longer"}}));
             setModified(packagePath(), 2000000000);
         },
         true, "gamma, longer"},
        {"the copy cut short", [this] { ASSERT_EQ(::truncate(copyPath().c_str(), 20), 0); }, true, "alpha"},
        {"the copy touched", [this] { setModified(copyPath(), 1000000000); }, true, "alpha"},
        {"the copy removed", [this] { std::remove(copyPath().c_str()); }, true, "alpha"},
        {"the copy another pack of its size and time",
         [this] {
             m_roots.writable().write("data.mpg", packOf({{"b.csv", "alpha"}}));
             ASSERT_EQ(fileSize(copyPath()), fileSize(packagePath()));
             ASSERT_TRUE(pack::stampCopy(packagePath(), copyPath()));
         },
         true, "alpha"},
    };
    for (const Between& c : cases) {
        // Puts the original package back, since an earlier case may have replaced it.
        putBase(packOf({{"a.csv", "alpha"}}));
        setModified(packagePath(), 1500000000);
        m_reader.initHead();
        ASSERT_TRUE(pack::isCurrentCopy(packagePath(), copyPath())) << c.what;
        const int held = ::open(copyPath().c_str(), O_RDONLY);
        // Taken before the change, so that a copy removed and written again also counts as a new
        // file.
        const ino_t first = copyInode();
        c.change();

        m_reader.initHead();
        // Truncating, touching or rewriting in place keeps the inode, so a different one comes
        // from the second start.
        EXPECT_EQ(copyInode() != first, c.copiedAgain) << c.what;
        ::close(held);
        EXPECT_TRUE(pack::isCurrentCopy(packagePath(), copyPath())) << c.what;
        EXPECT_EQ(read("a.csv"), c.served) << c.what;
    }
}

}  // namespace
