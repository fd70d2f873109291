// What the creation form accepts: 6 to 12 bytes, no forbidden word, not the
// player's own default name; the length first.
#include <gtest/gtest.h>

#include <string>

#include "screens/create/CreateRules.h"

namespace {

using create_rules::Verdict;

TEST(CreateRules, TheNameRulesInTheirOrder) {
    // A stand-in list: "刘" and "bad" are forbidden, as the list stores them.
    const auto forbidden = [](const std::string& text) {
        std::string lowered = text;
        for (char& c : lowered) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c + 32);
            }
        }
        return lowered.find("刘") != std::string::npos || lowered.find("bad") != std::string::npos ||
               lowered.find(',') != std::string::npos;
    };
    struct Case {
        const char* name;
        Verdict verdict;
    };
    const Case cases[] = {
        {"", Verdict::WrongLength},
        {"关", Verdict::WrongLength},           // 3 bytes
        {"关羽", Verdict::Accepted},             // 6
        {"诸葛孔明", Verdict::Accepted},         // 12
        {"诸葛孔明x", Verdict::WrongLength},     // 13
        {"司马仲达懿", Verdict::WrongLength},    // 15
        {"abcdef", Verdict::Accepted},
        {"abcdefghijklm", Verdict::WrongLength},
        {"abcdefghijklmnop", Verdict::WrongLength},  // what the box takes, 16
        {"关a", Verdict::WrongLength},           // 4
        {"关羽a", Verdict::Accepted},            // 7
        {"刘备", Verdict::ForbiddenWord},
        {"刘", Verdict::WrongLength},            // both: the length speaks first
        {"xxBADxx", Verdict::ForbiddenWord},     // capitals are lowered first
        {"关,羽", Verdict::ForbiddenWord},
        {"uid_7001", Verdict::DefaultName},      // the own default name
        {"uid_7002", Verdict::Accepted},         // someone else's
    };
    for (const Case& c : cases) {
        EXPECT_EQ(create_rules::judge(c.name, 7001, forbidden), c.verdict) << c.name;
    }
}

TEST(CreateRules, EachRefusalHasItsMessage) {
    EXPECT_STREQ(create_rules::refusalText(Verdict::WrongLength), "请输入6-12个字符（2-4个汉字）");
    EXPECT_STREQ(create_rules::refusalText(Verdict::ForbiddenWord), "输入名字包含限制关键字，请重新输入");
    EXPECT_STRNE(create_rules::refusalText(Verdict::DefaultName), "");
    EXPECT_STREQ(create_rules::refusalText(Verdict::Accepted), "");
}

}  // namespace
