/*
 * Checks the text side of the sheet painter: expressions are worked out and substituted, and
 * family descriptions are expanded into frames with their edits. The family tests give readFamily
 * a reader made by files(), so the descriptions come from memory and a path absent from the map
 * acts as a file that cannot be read. Failure cases look for a fragment of the error, which leaves
 * the rest of its wording free.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tools/sheetpainter/ArtExpression.h"
#include "tools/sheetpainter/ArtFamily.h"

namespace {

using sheetpainter::EditKind;
using sheetpainter::FrameArt;

// Angles are in degrees: sin(90) + cos(180) is 1 + -1 = 0. A half rounds up, so round(2.5) +
// ceil(0.2) + abs(-2) is 3 + 1 + 2 = 6. Comparisons yield 1 or 0 as plain numbers.
TEST(ArtExpression, WorksOutTheDescriptionsArithmetic) {
    const sheetpainter::ArtVariables variables = {{"level", 7}, {"n", 14}, {"angle", 3}};
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"level", 7},
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"-level + 10", 3},
        {"(n - 1) % 12", 1},
        {"-1 % 12", 11},  // floored: a frame index never goes negative
        {"floor((n - 1) / 12)", 1},
        {"angle * 360 / 21", 360.0 * 3 / 21},
        {"level >= 7", 1},
        {"level < 7", 0},
        {"level >= 4 and level <= 6", 0},
        {"level == 3 or level == 7", 1},
        {"not level == 7", 0},
        {"level != 7", 0},
        {"min(level, 3, 5)", 3},
        {"max(1, level)", 7},
        {"round(2.5) + ceil(0.2) + abs(-2)", 6},
        {"sin(90) + cos(180)", 0},
        {"android_1", 0},
    };
    for (const auto& c : cases) {
        std::string error;
        // The added name starts with the letters of "and" and holds an underscore and a digit; it
        // must be read as one name, not as the operator.
        sheetpainter::ArtVariables withName = variables;
        withName["android_1"] = 0;
        const auto value = sheetpainter::evaluateExpression(c.text, withName, error);
        ASSERT_TRUE(value) << c.text << ": " << error;
        EXPECT_NEAR(*value, c.value, 1e-9) << c.text;
    }
}

// A function called with too few arguments counts as unknown, so min(1) fails though min(level, 3,
// 5) works. 4 / (level - 7) is well formed and fails only because level is 7 here.
TEST(ArtExpression, RefusesWhatItCannotWorkOut) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"lvl + 1", "unknown name \"lvl\""},
        {"4 / (level - 7)", "division by zero"},
        {"5 % 0", "division by zero"},
        {"(1 + 2", "parenthesis"},
        {"1 +", "ends too soon"},
        {"2 3", "unexpected"},
        {"level $ 2", "unexpected"},
        {"frob(1)", "unknown function frob"},
        {"min(1)", "unknown function min"},
        {"", "ends too soon"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(sheetpainter::evaluateExpression(c.text, {{"level", 7}}, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    }
}

// Three decimals are kept and trailing zeros dropped, so 1/3 reads 0.333. A value that rounds to
// zero loses its sign: -0.0001 gives 0, not -0. An unclosed brace or an unknown name refuses the
// whole text.
TEST(ArtExpression, NumbersAndSubstitutionsReadAsSvgWritesThem) {
    EXPECT_EQ(sheetpainter::formatNumber(12), "12");
    EXPECT_EQ(sheetpainter::formatNumber(0.5), "0.5");
    EXPECT_EQ(sheetpainter::formatNumber(-3.125), "-3.125");
    EXPECT_EQ(sheetpainter::formatNumber(1.0 / 3), "0.333");
    EXPECT_EQ(sheetpainter::formatNumber(-0.0001), "0");
    std::string error;
    EXPECT_EQ(sheetpainter::substituteExpressions("M0,0 L{w*2},{w/4}", {{"w", 10}}, error), "M0,0 L20,2.5");
    EXPECT_FALSE(sheetpainter::substituteExpressions("L{w*2", {{"w", 10}}, error));
    EXPECT_FALSE(sheetpainter::substituteExpressions("L{h}", {{"w", 10}}, error));
}

// A description folder in memory.
sheetpainter::ArtFileReader files(std::map<std::string, std::string> contents) {
    // The map is captured by value, so the reader can outlive the argument it was made from.
    return [contents](const std::string& path) -> std::optional<std::string> {
        const auto found = contents.find(path);
        if (found == contents.end()) {
            return std::nullopt;
        }
        return found->second;
    };
}

TEST(ArtFamily, ExpandsEveryCombinationOfItsParametersWithItsEdits) {
    const auto read = files({
        {"buildings/cannon.family",
         "# a comment\n"
         "frames cannon{level}_2_{angle} level=1..2 angle=0,5 from parts/../cannon.svg\n"
         "  let turn = angle * 360 / 21\n"
         "  turn barrel turn about 60 45\n"
         "  paint base gold if level == 2\n"
         "  include shared/shadow.part\n"
         "frames person_{n:03} n=9..10 from person.svg\n"
         "  set arm d M0,0 L{n},{n*2}\n"
         "  view 0 0 48 64 if n == 10\n"},
        {"buildings/shared/shadow.part", "  fade shadow 0.5\n  scale shadow 2 1 about 3 4 if level < 2\n"},
    });
    std::string error;
    const auto frames = sheetpainter::readFamily("buildings/cannon.family", read, error);
    ASSERT_TRUE(frames) << error;
    std::vector<std::string> names;
    for (const FrameArt& frame : *frames) {
        names.push_back(frame.name);
    }
    // The last parameter varies fastest, and the frames lines follow each other in file order.
    // {n:03} pads 9 to 009.
    EXPECT_EQ(names, (std::vector<std::string>{"cannon1_2_0.png", "cannon1_2_5.png", "cannon2_2_0.png",
                                               "cannon2_2_5.png", "person_009.png", "person_010.png"}));
    const FrameArt& first = (*frames)[1];  // level 1, angle 5
    // The path counts from the family file's own folder and is then shortened, so
    // parts/../cannon.svg ends up beside the family.
    EXPECT_EQ(first.source, "buildings/cannon.svg");
    EXPECT_EQ(first.origin, "buildings/cannon.family:2");
    ASSERT_EQ(first.edits.size(), 3u);  // no paint at level 1
    EXPECT_EQ(first.edits[0].kind, EditKind::Turn);
    EXPECT_EQ(first.edits[0].target, "barrel");
    EXPECT_TRUE(first.edits[0].about);
    // The let gives 5 * 360 / 21, about 85.7; the point after "about" is appended to the same
    // list.
    EXPECT_EQ(first.edits[0].numbers, (std::vector<double>{5.0 * 360 / 21, 60, 45}));
    EXPECT_EQ(first.edits[1].kind, EditKind::Fade);
    EXPECT_EQ(first.edits[2].kind, EditKind::Scale);
    EXPECT_EQ(first.edits[2].numbers, (std::vector<double>{2, 1, 3, 4}));

    // Level 2, angle 0: the paint's condition holds and the scale's fails. Edits of an included
    // part stand where the include line is, so the fade comes after the paint.
    const FrameArt& gilded = (*frames)[2];
    ASSERT_EQ(gilded.edits.size(), 3u);  // no scale at level 2
    EXPECT_EQ(gilded.edits[1].kind, EditKind::Paint);
    EXPECT_EQ(gilded.edits[1].word, "gold");

    const FrameArt& person = (*frames)[5];
    ASSERT_EQ(person.edits.size(), 2u);
    EXPECT_EQ(person.edits[0].word, "d");
    EXPECT_EQ(person.edits[0].text, "M0,0 L10,20");
    EXPECT_EQ(person.edits[1].kind, EditKind::View);
    EXPECT_EQ(person.edits[1].numbers, (std::vector<double>{0, 0, 48, 64}));
}

TEST(ArtFamily, NamesTheLineOfEveryFault) {
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"show roof\n", "a.family:1: a statement before the first \"frames\" line"},
        {"frames a{n} n=1..2\n", "a.family:1: write \"frames"},
        {"frames a{n} n=3..1 from a.svg\n", "\"n=3..1\" is no parameter"},
        {"frames a{n} n=x from a.svg\n", "\"n=x\" is no parameter"},
        {"frames a{m} n=1 from a.svg\n", "a.family:1: the name pattern uses \"m\""},
        {"frames a{n:x} n=1 from a.svg\n", "has no digit count"},
        {"frames a n=1 from ../a.svg\n", "outside the art folder"},
        {"frames a n=1 from a.svg\n\n  frob roof\n", "a.family:3: \"frob\" is no statement"},
        {"frames a n=1 from a.svg\n  turn barrel\n", "a.family:2: \"turn barrel\" has the wrong number"},
        {"frames a n=1 from a.svg\n  move barrel 1 2 3\n", "wrong number of arguments"},
        {"frames a n=1 from a.svg\n  paint roof\n", "needs a colour"},
        {"frames a n=1..3 from a.svg\n  fade glow 1/(n-2)\n", "a.family:2: in \"1/(n-2)\": division by zero (frame a.png)"},
        {"frames a n=1 from a.svg\n  show roof if lvl > 2\n", "unknown name \"lvl\""},
        {"frames a n=1 from a.svg\n  let x 3\n", "write \"let NAME = EXPRESSION\""},
        {"frames a n=1 from a.svg\n  if n > 1\n", "a condition needs a statement"},
        {"frames a n=1 from a.svg\n  include missing.part\n", "a.family:2: missing.part: cannot be read"},
        {"frames a n=1 from a.svg\n  include self.part\n", "nest deeper than 8"},
    };
    // self.part includes itself, so its case ends only at the depth limit. The other cases never
    // read it.
    for (const auto& c : cases) {
        const auto read = files({{"a.family", c.text}, {"self.part", "include self.part\n"}});
        std::string error;
        EXPECT_FALSE(sheetpainter::readFamily("a.family", read, error)) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.text << "\n" << error;
    }
}

TEST(ArtFamily, PathsStayInsideTheArtFolder) {
    EXPECT_EQ(sheetpainter::normalArtPath("a/b/../c.svg"), "a/c.svg");
    EXPECT_EQ(sheetpainter::normalArtPath("./a//b.svg"), "a/b.svg");
    EXPECT_FALSE(sheetpainter::normalArtPath("a/../../b.svg"));
    EXPECT_FALSE(sheetpainter::normalArtPath("/etc/passwd"));
    EXPECT_FALSE(sheetpainter::normalArtPath(""));
}

}  // namespace
