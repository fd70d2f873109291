/*
 * Checks that a home directory gets one user id, kept as a line in a file and returned again by
 * later calls, and which texts pass as an id.
 */
#include "host/PlatformUserId.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/TempDir.h"

namespace {

using host::isPlatformUserId;
using host::storedPlatformUserId;

TEST(PlatformUserIdTest, AnIdIsMadeOnFirstStartAndKeptAfterwards) {
    const testing_support::TempDir home;
    const std::string first = storedPlatformUserId(home.path());
    ASSERT_TRUE(isPlatformUserId(first)) << first;
    // The newline belongs to the file alone: the second call returns the id without it.
    EXPECT_EQ(home.read(host::kPlatformUserIdFileName), first + "\n");
    EXPECT_EQ(storedPlatformUserId(home.path()), first);

    const testing_support::TempDir otherHome;
    EXPECT_NE(storedPlatformUserId(otherHome.path()), first);
}

TEST(PlatformUserIdTest, AStoredTextThatIsNoIdIsReplaced) {
    const testing_support::TempDir home;
    home.write(host::kPlatformUserIdFileName, "has space&amp\n");
    const std::string id = storedPlatformUserId(home.path());
    EXPECT_TRUE(isPlatformUserId(id));
    EXPECT_EQ(home.read(host::kPlatformUserIdFileName), id + "\n");
}

TEST(PlatformUserIdTest, IdsAreShortPlainTexts) {
    EXPECT_TRUE(isPlatformUserId("linux-0a1B_2"));
    EXPECT_TRUE(isPlatformUserId(std::string(64, 'a')));
    // The length limit lies at 64: that many letters pass above, 65 fail here, and so does the
    // empty text.
    for (const std::string& text : std::vector<std::string>{"", "a b", "a/b", "a%41", "玩家", std::string(65, 'a')}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(isPlatformUserId(text));
    }
}

}  // namespace
