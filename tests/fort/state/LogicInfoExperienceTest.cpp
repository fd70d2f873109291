#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "fort/sound/SoundMgr.h"
#include "fort/hub/NotifyIds.h"

namespace {

using rules_test::RulesTest;

// Sounds reach a recording backend; the sound service starts afresh, so
// its repeat guard remembers nothing of other tests.
class ExperienceTest : public RulesTest {
protected:
    ExperienceTest() {
        roots.assets().write("levelup.wav", "");
        roots.assets().write("getexp.wav", "");
        auto recording = std::make_unique<engine::RecordingAudioEngine>();
        audio = recording.get();
        m_previous = engine::AudioEngine::install(std::move(recording));
        fort::SoundMgr::getSingleton() = fort::SoundMgr();
    }
    ~ExperienceTest() override {
        fort::SoundMgr::getSingleton() = fort::SoundMgr();
        engine::AudioEngine::install(std::move(m_previous));
    }

    engine::RecordingAudioEngine* audio = nullptr;

private:
    std::unique_ptr<engine::AudioEngine> m_previous;
};

TEST_F(ExperienceTest, CrossingTwoLevelsNotifiesTwice) {
    state().m_myInfo.curlevel = 1;
    state().m_myInfo.exp = 10;
    state().addExp(75);  // 85: 30 to leave level 1, 50 to leave level 2
    EXPECT_EQ(state().m_myInfo.curlevel, 3);
    EXPECT_EQ(state().m_myInfo.exp, 5);
    EXPECT_EQ(notes.ids, (std::vector<int>{fort::NotifyId::LevelUp, fort::NotifyId::LevelUp}));
    // The second "levelup.wav" comes within the sound service's repeat guard.
    EXPECT_EQ(audio->playedEffects(), (std::vector<std::string>{"levelup.wav", "getexp.wav"}));
}

TEST_F(ExperienceTest, ALevelWithoutANeedIsNeverLeft) {
    struct Case {
        int level;
        int exp;
        int amount;
        int levelAfter;
        int expAfter;
    };
    const Case cases[] = {
        {3, 0, 99, 3, 99},        {3, 0, 100, 4, 0},    // level 4 has no row: it stays
        {4, 0, 1000000, 4, 1000000}, {0, 5, 5, 0, 10},
        {1, 2147483600, 100, 4, 2147483647 - 180},  // the sum is clamped before levelling
    };
    for (const Case& c : cases) {
        state().m_myInfo.curlevel = c.level;
        state().m_myInfo.exp = c.exp;
        state().addExp(c.amount);
        EXPECT_EQ(state().m_myInfo.curlevel, c.levelAfter) << c.level << " + " << c.amount;
        EXPECT_EQ(state().m_myInfo.exp, c.expAfter) << c.level << " + " << c.amount;
    }
}

}  // namespace
