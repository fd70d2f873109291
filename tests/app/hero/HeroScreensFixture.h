#pragma once

// The hero and card screens over the game's own card, unit and skill tables
// (data/tables) on the base screens' fixture: a dialog host on the stage, the
// data pack's sheets, requests kept queued.

#include <string>
#include <vector>

#include "app/BaseScreensFixture.h"
#include "fort/card/BagItemInfo.h"
#include "fort/card/CardMgr.h"
#include "fort/skill/SkillMgr.h"
#include "fort/table/ScopedTable.h"
#include "fort/unit/PersonMgr.h"

class UIButton;

namespace hero_test {

class HeroScreenTest : public base_test::BaseScreenTest {
protected:
    HeroScreenTest();
    ~HeroScreenTest() override;

    fort::CardMgr& cards() { return m_cards; }
    // A card put into the own bag (and its hero copy) with the next bag id;
    // the bag id.
    int give(int cardId, int curlevel = 0, int maxlevel = 20, int station = 0);
    fort::BagItemInfo& card(int bagId);

    // The queued requests of the card script, "ctrl=..." each, without the
    // message numbers.
    std::vector<std::string> cardRequests() const;
    void clearRequests();

    // The tutorial at a pair (it is finished unless a test sets one).
    static void tutorialAt(int step, int subStep);
    static std::pair<int, int> tutorial();

    // The frame name an image or a button shows ("" for none).
    static std::string frameOf(const engine::Node* node);

private:
    fort::PersonMgr m_units;
    fort::SkillMgr m_skills;
    fort::CardMgr m_cards;
    fort::ScopedTable<fort::PersonMgr> m_useUnits{m_units};
    fort::ScopedTable<fort::SkillMgr> m_useSkills{m_skills};
    fort::ScopedTable<fort::CardMgr> m_useCards{m_cards};
    int m_nextBagId = 1;
};

}  // namespace hero_test
