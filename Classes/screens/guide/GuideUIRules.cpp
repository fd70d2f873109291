#include "screens/guide/GuideUIRules.h"

namespace guide_ui_rules {

namespace {

constexpr bool kStays = false;
constexpr bool kCloses = true;

constexpr Speech kSpeeches[] = {
    {0, 0, "guide2_1", 0, 0, 10, kStays},
    {0, 10, "guide2_2", 0, 0, 20, kStays},
    {0, 20, "guide2_3", 0, 0, 30, kCloses},
    {1, 20, "guide2_4", 0, 1, 30, kCloses},
    {2, 0, "guide2_5", 2, 3, 0, kCloses},
    {3, 0, "guide2_6", 0, 3, 10, kCloses},
    {3, 25, "guide2_7", 4, 3, 30, kCloses},
    {4, 0, "guide2_8", 2, 4, 10, kCloses},
    {5, 0, "guide2_9", 0, 5, 10, kCloses},
    {6, 0, "guide2_10", 0, 6, 10, kCloses},
    {6, 25, "guide2_11", 4, 6, 30, kCloses},
    {7, 0, "guide2_12", 2, 7, 10, kCloses},
    {8, 0, "guide2_13", 4, 8, 10, kCloses},
    {9, 0, "guide2_14", 2, 9, 10, kCloses},
    {10, 0, "guide2_15", 8, 10, 10, kCloses},
    {10, 20, "guide2_16", 4, 10, 30, kCloses},
    {11, 0, "guide2_17", 10, 11, 10, kCloses},
    {12, 0, "guide2_18", 2, 12, 10, kCloses},
    {12, 70, "guide2_19", 2, 12, 80, kCloses},
    {12, 90, "guide2_20", 4, 12, 100, kCloses},
    {13, 0, "guide2_21", 0, 13, 10, kCloses},
    {14, 0, "guide2_22", 0, 14, 10, kCloses},
    {15, 0, "guide2_23", 0, 15, 10, kCloses},
    {16, 0, "guide2_24", 4, 16, 10, kStays},
    {16, 10, "guide2_25", 0, 17, 0, kStays},
    {17, 0, "guide2_26", 2, 17, 10, kCloses},
    {19, 0, "guide2_27", 2, 19, 10, kCloses},
    {21, 0, "guide2_28", 2, 21, 10, kCloses},
    {23, 0, "guide2_29", 2, 23, 10, kCloses},
    {25, 0, "guide2_30", 4, 25, 10, kCloses},
    {26, 0, "guide2_31", 2, 26, 10, kCloses},
    {27, 0, "guide2_32", 2, 27, 10, kCloses},
    {28, 0, "guide2_33", 2, 28, 10, kCloses},
    {29, 0, "guide2_34", 0, 29, 10, kStays},
    {29, 10, "guide2_35", 2, 29, 20, kStays},
    {29, 20, "guide2_36", 8, 999, 0, kCloses},
};

constexpr int kBytesPerCharacter = 3;
constexpr int kMarkupBytes = 7;
constexpr int kCharactersPerLine = 11;

}  // namespace

const Speech* speechAt(int step, int subStep) {
    for (const Speech& speech : kSpeeches) {
        if (speech.step == step && speech.subStep == subStep) {
            return &speech;
        }
    }
    return nullptr;
}

int characters(int bytes, int markups) {
    // Signed: a text with more markup than the count says must not wrap round.
    const int plain = bytes - kMarkupBytes * markups;
    return plain > 0 ? plain / kBytesPerCharacter : 0;
}

int lines(int count) {
    return count / kCharactersPerLine + (count % kCharactersPerLine != 0 ? 1 : 0);
}

int textY(int bytes, int markups) {
    return lines(characters(bytes, markups)) * 15 + 450;
}

}  // namespace guide_ui_rules
