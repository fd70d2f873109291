// The tutorial's speech box: where its text stands for its length, what OK
// does at each kind of pair, and the texts of the game's data.
#include <gtest/gtest.h>

#include <string>

#include "app/BaseScreensFixture.h"
#include "fort/guide/GuideMgr.h"
#include "lumen/text/ViewStringMgr.h"
#include "screens/guide/GuideUI.h"
#include "screens/guide/GuideUIRules.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "ui/UIImgBMFont.h"

namespace {

TEST(GuideUIRules, TheTextStandsHigherForEachLineOfElevenCharacters) {
    // Each markup takes 7 bytes off the length, three bytes make a character, and each started
    // line of eleven adds 15 to 450. For 47 bytes with 2 markups, 47 - 14 = 33 bytes are 11
    // characters, one line, so 465.
    const struct {
        int bytes;
        int markups;
        int y;
    } cases[] = {
        {0, 0, 450},
        {33 * 3, 0, 495},       // three whole lines
        {34 * 3, 0, 510},       // a started fourth
        {11 * 3 + 2 * 7, 2, 465},
        {3 * 7, 8, 450},        // more markup than text: no wrap-round
        {1, 0, 450},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(guide_ui_rules::textY(c.bytes, c.markups), c.y) << c.bytes << " bytes, " << c.markups;
    }
}

TEST(GuideUIRules, EverySpeechOfTheDataHoldsTheMarkupItsRowCounts) {
    app_test::GamePack pack;
    int speeches = 0;
    for (int step = 0; step <= 29; ++step) {
        // Steps 0 to 29 with 21 sub-steps each make 630 pairs. Pairs without a speech are skipped,
        // so the total checked at the end is what catches a row that has gone missing.
        for (int sub = 0; sub <= 100; sub += 5) {
            const guide_ui_rules::Speech* const speech = guide_ui_rules::speechAt(step, sub);
            if (!speech) {
                continue;
            }
            ++speeches;
            const std::string text = lumen::ViewStringMgr::getSingleton().getValue(speech->key);
            EXPECT_FALSE(text.empty()) << speech->key;
            int marks = 0;
            for (std::size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + 1)) {
                ++marks;
            }
            EXPECT_EQ(marks, speech->markups) << speech->key;
        }
    }
    EXPECT_EQ(speeches, 36);
}

class GuideUITest : public base_test::BaseScreenTest {
protected:
    GuideUITest() { showMap(); }

    fort::GuideMgr& guide() const { return fort::GuideMgr::getSingleton(); }
    GuideUI* box() const { return world().guideUI.get(); }
    // With no box open this gives an empty text, so a comparison fails instead of reading through
    // null.
    std::string shownText() const { return box() ? box()->chatLabel->getLabel()->getString() : ""; }
    static std::string textOf(const char* key) { return lumen::ViewStringMgr::getSingleton().getValue(key); }
};

TEST_F(GuideUITest, OkShowsTheNextTextInPlaceOrClosesAndPoints) {
    guide().step = 16;
    guide().refresh(16, 0);
    // Kept to compare addresses later: the following speeches must appear in this same box, even
    // when OK crosses from step 16 to step 17.
    GuideUI* const first = box();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isModal);
    EXPECT_EQ(shownText(), textOf("guide2_24"));
    first->okButton->activate();
    EXPECT_TRUE(guide().isEquVal(16, 10));
    EXPECT_EQ(box(), first);
    EXPECT_EQ(shownText(), textOf("guide2_25"));
    first->okButton->activate();
    EXPECT_TRUE(guide().isEquVal(17, 0));
    EXPECT_EQ(box(), first);
    EXPECT_EQ(shownText(), textOf("guide2_26"));
    // The pair after (17, 0) has an arrow and no speech, so this press closes the box and locks
    // the HUD to the shop button.
    first->okButton->activate();
    EXPECT_FALSE(box());
    EXPECT_TRUE(guide().isEquVal(17, 10));
    EXPECT_EQ(guide().activeBtn(), world().mainUI->shopButton);
}

TEST_F(GuideUITest, TheLastSpeechEndsTheTutorial) {
    // Day 7 lies outside the check-in's days 0 to 6, so finishing the tutorial doesn't open that
    // dialog here.
    state().m_checkInDays = 7;
    guide().step = 29;
    guide().refresh(29, 0);
    for (const char* key : {"guide2_34", "guide2_35", "guide2_36"}) {
        // Asserted in each round because the press below goes through the box. The third press is
        // the one that ends the tutorial.
        ASSERT_TRUE(box()) << key;
        EXPECT_EQ(shownText(), textOf(key));
        box()->okButton->activate();
    }
    EXPECT_FALSE(box());
    EXPECT_TRUE(guide().isFinished());
    EXPECT_EQ(state().m_zyValue, fort::GuideMgr::kFinished);
}

TEST_F(GuideUITest, APairWithoutASpeechLetsTheBoxClose) {
    guide().step = 0;
    guide().refresh(0, 0);
    ASSERT_TRUE(box());
    guide().step = 0;
    guide().subStep = 5;  // moved on under the box, to a pair with nothing to say
    box()->okButton->activate();
    EXPECT_FALSE(box());
    EXPECT_TRUE(guide().isEquVal(0, 5));
}

TEST_F(GuideUITest, TheBoxLiftsTheLockAndAMoveToAnotherSpeechUsesTheOpenBox) {
    guide().step = 0;
    guide().refresh(0, 30);
    ASSERT_TRUE(guide().isLocked());
    // A speech needs its OK button to act, so moving to one has to lift the lock that (0, 30) put
    // on the shop button.
    guide().refresh(2, 0);
    EXPECT_FALSE(guide().isLocked());
    GuideUI* const open = box();
    ASSERT_TRUE(open);
    guide().refresh(3, 0);
    EXPECT_EQ(box(), open);
    EXPECT_EQ(shownText(), textOf("guide2_6"));
}

}  // namespace
