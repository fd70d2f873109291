/*
 * Holds the order of the tutorial's speeches as a constant table and works out how high a text
 * stands from its byte length. speechAt() searches the table by pair; textY() chains characters()
 * and lines(). Nothing here keeps state, so the results depend on the arguments alone.
 */
#include "screens/guide/GuideUIRules.h"

namespace guide_ui_rules {

namespace {

using namespace fort::guide_steps;

constexpr bool kStays = false;
constexpr bool kCloses = true;

// Each row gives the pair, its text key, the number of colour marks, the next pair and whether the
// box closes. A row with kStays must lead to a pair that has a row of its own, or the box would go
// on showing the old text. The mark count must follow the text, since textY() relies on it.
constexpr Speech kSpeeches[] = {
    {opening::kWelcome, "guide2_1", 0, opening::kWelcomeArmy, kStays},
    {opening::kWelcomeArmy, "guide2_2", 0, opening::kWelcomeShop, kStays},
    {opening::kWelcomeShop, "guide2_3", 0, opening::kBarracksBuild.shop, kCloses},
    {opening::kFirstTraining.text, "guide2_4", 0, opening::kFirstTraining.train, kCloses},
    {opening::kArmyText, "guide2_5", 2, campaign::kFirstStage.text, kCloses},
    {campaign::kFirstStage.text, "guide2_6", 0, campaign::kFirstStage.attack, kCloses},
    {campaign::kFirstStage.mapText, "guide2_7", 4, campaign::kFirstStage.stage, kCloses},
    {campaign::kFirstBattle.text, "guide2_8", 2, campaign::kFirstBattle.deploy, kCloses},
    {campaign::kSecondTraining.text, "guide2_9", 0, campaign::kSecondTraining.barracks, kCloses},
    {campaign::kSecondStage.text, "guide2_10", 0, campaign::kSecondStage.attack, kCloses},
    {campaign::kSecondStage.mapText, "guide2_11", 4, campaign::kSecondStage.stage, kCloses},
    {campaign::kSecondBattle.text, "guide2_12", 2, campaign::kSecondBattle.deploy, kCloses},
    {heroes::kTowerBuild.text, "guide2_13", 4, heroes::kTowerBuild.shop, kCloses},
    {heroes::kSlotsText, "guide2_14", 2, heroes::kSlotsTower, kCloses},
    {heroes::kLevelText, "guide2_15", 8, heroes::kLevelHall, kCloses},
    {heroes::kLevelHallText, "guide2_16", 4, heroes::kLevelOpen, kCloses},
    {heroes::kDrawText, "guide2_17", 10, heroes::kDrawOpen, kCloses},
    {heroes::kFeedText, "guide2_18", 2, heroes::kFeedHall, kCloses},
    {heroes::kFeedDoneText, "guide2_19", 2, heroes::kFeedSkillClose, kCloses},
    {heroes::kFeedCloseText, "guide2_20", 4, heroes::kFeedClose, kCloses},
    {raid::kThirdTraining.text, "guide2_21", 0, raid::kThirdTraining.barracks, kCloses},
    {raid::kText, "guide2_22", 0, raid::kAttack, kCloses},
    {raid::kBattle.text, "guide2_23", 0, raid::kBattle.deploy, kCloses},
    {raid::kLootText, "guide2_24", 4, raid::kBuildingsText, kStays},
    {raid::kBuildingsText, "guide2_25", 0, resources::kGoldMineBuild.text, kStays},
    {resources::kGoldMineBuild.text, "guide2_26", 2, resources::kGoldMineBuild.shop, kCloses},
    {resources::kGoldStorageBuild.text, "guide2_27", 2, resources::kGoldStorageBuild.shop, kCloses},
    {resources::kGrainFieldBuild.text, "guide2_28", 2, resources::kGrainFieldBuild.shop, kCloses},
    {resources::kGrainStorageBuild.text, "guide2_29", 2, resources::kGrainStorageBuild.shop, kCloses},
    {resources::kGoldText, "guide2_30", 4, resources::kGoldGems, kCloses},
    {closing::kTownHallText, "guide2_31", 2, closing::kTownHall, kCloses},
    {closing::kWorkerHutBuild.text, "guide2_32", 2, closing::kWorkerHutBuild.shop, kCloses},
    {closing::kCannonBuild.text, "guide2_33", 2, closing::kCannonBuild.shop, kCloses},
    {closing::kFarewell, "guide2_34", 0, closing::kFarewellGifts, kStays},
    {closing::kFarewellGifts, "guide2_35", 2, closing::kFarewellAdvice, kStays},
    {closing::kFarewellAdvice, "guide2_36", 8, closing::kDone, kCloses},
};

// Common Chinese characters take three bytes in UTF-8; a one-byte letter or digit therefore counts
// as only a third of a character.
constexpr int kBytesPerCharacter = 3;
constexpr int kMarkupBytes = 7;
constexpr int kCharactersPerLine = 11;

}  // namespace

// The first matching row wins, so a second row for the same pair would never be reached.
const Speech* speechAt(int step, int subStep) {
    for (const Speech& speech : kSpeeches) {
        if (speech.at.step == step && speech.at.subStep == subStep) {
            return &speech;
        }
    }
    return nullptr;
}

// For 100 bytes with 2 marks, 100 - 14 leaves 86 bytes, or 28 characters with the remainder
// dropped. For 10 bytes with 2 marks the rest is -4, which gives 0.
int characters(int bytes, int markups) {
    // Signed: a text with more markup than the count says must not wrap round.
    const int plain = bytes - kMarkupBytes * markups;
    return plain > 0 ? plain / kBytesPerCharacter : 0;
}

// 22 characters make 2 lines and 23 make 3; none make 0.
int lines(int count) {
    return count / kCharactersPerLine + (count % kCharactersPerLine != 0 ? 1 : 0);
}

// 100 bytes with 2 marks are 28 characters, so 3 lines and a y of 495. An empty text stands at
// 450.
int textY(int bytes, int markups) {
    return lines(characters(bytes, markups)) * 15 + 450;
}

}  // namespace guide_ui_rules
