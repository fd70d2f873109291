/*
 * Builds two glyph maps from character ranges and small metric rules, then registers them with a
 * FontMgr under fixed names. Image names are derived from the characters, except for punctuation,
 * which has a table. Metric pairs are xAdjust, then yOffset: a larger first number pulls the next
 * glyph closer, a larger second one draws the glyph lower.
 */
#include "lumen/font/SceneFonts.h"

#include <cstring>
#include <string>

namespace lumen {

namespace {

struct Metrics {
    int xAdjust;
    int yOffset;
};

// Expects 'a' to 'z'. strchr also matches the terminating zero, so a zero byte would take the
// first branch. Letters in no list, such as 'a', get the final pair.
Metrics lowerCaseMetrics(const char letter) {
    if (std::strchr("fovwxz", letter)) {
        return {3, 3};
    }
    if (std::strchr("hil", letter)) {
        return {1, 3};
    }
    // An offset of 9 instead of 3 drops these letters 6 units further, as it does for 'y' below.
    if (std::strchr("gjpq", letter)) {
        return {2, 9};
    }
    if (letter == 'y') {
        return {3, 9};
    }
    return {2, 3};
}

// Expects 'A' to 'Z'; letters in no list, such as 'D', get the final pair.
Metrics upperCaseMetrics(const char letter) {
    if (std::strchr("BCGJO", letter)) {
        return {3, 3};
    }
    if (letter == 'Q') {
        return {3, 9};
    }
    if (std::strchr("AIRTVXYZ", letter)) {
        return {4, 2};
    }
    if (std::strchr("SUW", letter)) {
        return {4, 3};
    }
    return {3, 2};
}

void insert(GlyphMap& glyphs, const int code, const std::string& image, const Metrics metrics) {
    FontMgr::insertWord2Font(glyphs, code, image, metrics.xAdjust, metrics.yOffset);
}

}  // namespace

GlyphMap sceneNormalGlyphs() {
    GlyphMap glyphs;
    for (char digit = '0'; digit <= '9'; ++digit) {
        insert(glyphs, digit, std::string("font1_") + digit, {2, 3});
    }
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        insert(glyphs, letter, std::string("font1_") + letter + "1", lowerCaseMetrics(letter));
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        // Both cases use the lower-case letter in the image name and differ by the suffix: 'c'
        // gives "font1_c1" and 'C' gives "font1_c2".
        const char lower = static_cast<char>(letter - 'A' + 'a');
        insert(glyphs, letter, std::string("font1_") + lower + "2", upperCaseMetrics(letter));
    }
    struct Punctuation {
        char code;
        const char* image;
        int yOffset;
    };
    // The layout subtracts yOffset, so the -7 of '-' raises it by 7 while the other marks are
    // lowered.
    static const Punctuation kPunctuation[] = {
        {'.', "font1_jh", 2},  {'`', "font1_dh", 2},  {'_', "font1_xhx", 2}, {'?', "font1_wh", 2},
        {'!', "font1_gth", 2}, {'/', "font1_xx", 4},  {':', "font1_mh", 2},  {'%', "font1_bfh", 2},
        {'+', "font1_add", 2}, {'-', "font1_sub", -7}, {'>', "font1_ph", 2},
    };
    for (const Punctuation& mark : kPunctuation) {
        insert(glyphs, mark.code, mark.image, {4, mark.yOffset});
    }
    return glyphs;
}

// With zero metrics each digit advances by its full picture width; '7' uses the image "numadd0_7".
GlyphMap sceneNumaddGlyphs() {
    GlyphMap glyphs;
    for (char digit = '0'; digit <= '9'; ++digit) {
        insert(glyphs, digit, std::string("numadd0_") + digit, {0, 0});
    }
    return glyphs;
}

// Once the name is registered, another call builds the map again but changes nothing, since
// addFont keeps the first one.
void registerSceneNormalFont(FontMgr& fonts) {
    fonts.addFont(kSceneNormalFont, sceneNormalGlyphs());
}

void registerSceneNumaddFont(FontMgr& fonts) {
    fonts.addFont(kSceneNumaddFont, sceneNumaddGlyphs());
}

}  // namespace lumen
