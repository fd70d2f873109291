#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "fort/card/CardMgr.h"
#include "fort/skill/SkillMgr.h"
#include "support/LogCapture.h"

namespace {

std::string readDataTable(const std::string& name) {
    const char* root = std::getenv("VELLUM_SOURCE_DIR");
    std::ifstream file(std::string(root ? root : ".") + "/data/tables/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every hero card's skill exists at skill levels 0 to 9, every card's colour
// is 1 to 5, and the hero type of its unit is the one its id names.
TEST(StarterCardTables, CardsAndTheirSkillsAgree) {
    const std::string cardText = readDataTable("herocard.csv");
    const std::string skillText = readDataTable("heroskill.csv");
    ASSERT_FALSE(cardText.empty());
    ASSERT_FALSE(skillText.empty());
    testing_support::LogCapture log;
    fort::CardMgr cards;
    cards.reloadFromMem(cardText.data(), cardText.size());
    fort::SkillMgr skills;
    skills.reloadFromMem(skillText.data(), skillText.size());
    EXPECT_TRUE(log.lines().empty()) << log.text();

    int heroCards = 0;
    for (int cardId = 100000; cardId <= 199999; ++cardId) {
        const fort::CardInfo* const card = cards.getNode(cardId);
        if (!card) {
            continue;
        }
        ++heroCards;
        SCOPED_TRACE(cardId);
        const int heroType = cardId / 10 % 100;
        EXPECT_GE(cardId % 10, 1);
        EXPECT_LE(cardId % 10, 5);
        EXPECT_EQ(card->soldierid, 30000 + heroType * 100);
        EXPECT_EQ(card->skill0, (10000 + heroType) * 100);
        EXPECT_FALSE(card->name.empty());
        for (int level = 0; level <= 9; ++level) {
            EXPECT_NE(skills.getNode(card->skill0 + level), nullptr) << level;
        }
    }
    EXPECT_EQ(heroCards, 53);  // forty to draw and buy, thirteen the honour milestones pay
    int colourListed = 0;
    for (const auto& list : cards.m_colourLists) {
        colourListed += static_cast<int>(list.size());
    }
    EXPECT_EQ(colourListed, 42);  // colour 5 is in no list
}

// A card's talent is the server's talent id plus its colour less one, so each
// talent has five levels; their slots must be talent slots.
TEST(StarterCardTables, TalentsHaveFiveLevelsInTalentSlots) {
    const std::string skillText = readDataTable("heroskill.csv");
    fort::SkillMgr skills;
    skills.reloadFromMem(skillText.data(), skillText.size());
    int talents = 0;
    for (int type = 20001; type <= 20099; ++type) {
        if (!skills.getNode(type * 100)) {
            continue;
        }
        ++talents;
        for (int level = 0; level < 5; ++level) {
            const fort::SkillInfo* const row = skills.getNode(type * 100 + level);
            ASSERT_NE(row, nullptr) << type << " " << level;
            EXPECT_GE(row->bvalue1, 0);
            EXPECT_LE(row->bvalue1, 19);
        }
    }
    EXPECT_GT(talents, 0);
}

}  // namespace
