// A raid and its replay are the same battle: the battle state's fingerprint
// after every fixed step of the replay equals the raid's from the step its
// fight began, whatever the frame time of either and the replay's speed.
#include <gtest/gtest.h>

#include "BattleSceneFixture.h"
#include "fort/battle/FightCodes.h"
#include "fort/card/CardMgr.h"
#include "fort/skill/SkillMgr.h"
#include "fort/scene/BattleStateHash.h"
#include "fort/util/PlainRand.h"
#include "support/LogCapture.h"

namespace {

using battle_scene_test::message;
using battle_scene_test::packed;
using fort::LogicInfo;
using fort::PlayerScene;

// A drop of the script: at the start of a frame, the troop bar's kind at a
// tile (0: soldiers on even frames, archers on odd ones).
struct Drop {
    int frame;
    int x;
    int y;
    int unitId = 0;
};

// What a battle left: the fingerprint after each of its steps from the
// fight's first, its log and its result.
struct Battle {
    std::vector<std::uint64_t> steps;
    std::vector<std::uint8_t> log;
    fort::FightScoreInfo::Bytes result{};
    int stars = 0;
};

class ExactReplay : public battle_scene_test::BattleSceneTest {
protected:
    // A raid: the script's drops, a retreat at its last frame, frames of frameMs.
    Battle raid(const std::vector<Drop>& drops, int lastFrame, int frameMs, const std::vector<int>& skillFrames = {},
                int hudBeginsAtFrame = -1) {
        state().m_gameMode = LogicInfo::kModeHome;
        state().m_goneHome = false;
        state().m_fightStopped = false;
        deliverBase();
        EXPECT_EQ(state().m_gameMode, LogicInfo::kModeRaid);
        state().m_fightSoldiers = {{30101, 1}, {10101, 40}, {10201, 20}};
        state().m_fightUnitsLeft = 61;
        // The base's looks draw while the player scouts: the fight must not
        // depend on how long that took.
        for (int frame = 0; frame < hudBeginsAtFrame; ++frame) {
            fort::PlainRand::shared().next();
            scene().onIdle(frameMs);
        }
        if (hudBeginsAtFrame >= 0) {
            state().beginFight();  // the battle screen's scouting ran out, between frames
            fort::PlainRand::shared().next();
        }
        Battle battle;
        watch(battle, [this] { return state().m_fightBegun || state().m_fightStopped; });
        for (int frame = 0; frame <= lastFrame && !state().m_fightStopped; ++frame) {
            for (const Drop& drop : drops) {
                if (drop.frame == frame) {
                    state().setSoldier2Fight(drop.unitId ? drop.unitId : frame % 2 == 0 ? 10101 : 10201);
                    scene().dropAtTile(drop.x, drop.y);
                }
            }
            for (const int skillFrame : skillFrames) {
                if (skillFrame == frame) {
                    scene().queueHeroSkill(0);
                }
            }
            if (frame == lastFrame) {
                scene().queueRetreat();
            }
            scene().onIdle(frameMs);
        }
        // The step that carries out the retreat.
        scene().onIdle(frameMs);
        scene().stepObserver = nullptr;
        EXPECT_TRUE(state().m_fightStopped);
        battle.log = state().m_fightLog.get();
        battle.result = state().m_fightScore.toBytes();
        battle.stars = state().m_fightStars;
        state().goHome(false, false);
        return battle;
    }

    // The replay of a log at a speed, frames of frameMs, for as many steps as `steps`.
    Battle replay(const std::vector<std::uint8_t>& log, int speed, int frameMs, std::size_t steps) {
        Json::Value detail = message("replay");
        detail["detail"] = packed(log);
        deliver(detail);
        EXPECT_EQ(state().m_gameMode, LogicInfo::kModeReplay);
        scene().setReplaySpeed(speed);
        Battle battle;
        watch(battle, [] { return true; });
        for (int frame = 0; frame < 100000 && battle.steps.size() < steps; ++frame) {
            scene().onIdle(frameMs);
        }
        scene().stepObserver = nullptr;
        EXPECT_TRUE(state().m_fightStopped);
        battle.result = state().m_fightScore.toBytes();
        battle.stars = state().m_fightStars;
        state().stopReplay();
        return battle;
    }

    void watch(Battle& battle, std::function<bool()> counts) {
        scene().stepObserver = [this, &battle, counts] {
            if (counts()) {
                battle.steps.push_back(fort::battleStateHash(scene()));
            }
        };
    }

    // Taps spread over the first seconds, on three sides of the base.
    static std::vector<Drop> script() {
        std::vector<Drop> drops;
        for (int i = 0; i < 24; ++i) {
            drops.push_back({3 + i * 7, 20 + (i % 6) * 3, i % 3 == 0 ? 20 : i % 3 == 1 ? 60 : 30});
        }
        return drops;
    }

};

TEST_F(ExactReplay, TheSameScriptGivesTheSameLogAndResult) {
    testing_support::LogCapture quiet;
    const Battle first = raid(script(), 400, 16);
    const Battle second = raid(script(), 400, 16);
    EXPECT_EQ(first.log, second.log);
    EXPECT_EQ(first.result, second.result);
    EXPECT_EQ(first.steps, second.steps);
    // The log holds the base, 24 drops with their first targets, and the end.
    fort::FightLog log;
    ASSERT_TRUE(log.set(first.log.data(), first.log.size()));
    EXPECT_EQ(log.buildingCount(), 8);
    int drops = 0;
    for (int i = log.buildingCount(); i < log.recordCount(); ++i) {
        const std::int32_t code = log.record(i).code;
        drops += code >= fort::FightCode::kDeployFirst && code <= fort::FightCode::kDeployLast ? 1 : 0;
        EXPECT_EQ(log.record(i).time % PlayerScene::kStepMs, 0) << "battle times are whole steps";
    }
    EXPECT_EQ(drops, 24);
    EXPECT_EQ(log.record(log.recordCount() - 1).code, fort::FightCode::kEnd);
}

TEST_F(ExactReplay, EveryStepOfTheReplayIsTheRaidsAtEverySpeedAndFrameTime) {
    testing_support::LogCapture quiet;
    for (const int raidFrameMs : {16, 17, 33}) {
        const Battle recorded = raid(script(), 400, raidFrameMs);
        ASSERT_GT(recorded.steps.size(), 300u);
        for (const int speed : {1, 2, 4}) {
            for (const int frameMs : {16, 17, 33}) {
                SCOPED_TRACE("raid frames of " + std::to_string(raidFrameMs) + " ms, replay at speed " +
                             std::to_string(speed) + " in frames of " + std::to_string(frameMs) + " ms");
                const Battle replayed = replay(recorded.log, speed, frameMs, recorded.steps.size());
                ASSERT_GE(replayed.steps.size(), recorded.steps.size());
                for (std::size_t step = 0; step < recorded.steps.size(); ++step) {
                    ASSERT_EQ(replayed.steps[step], recorded.steps[step]) << "first difference at step " << step;
                }
            }
        }
    }
}

TEST_F(ExactReplay, AFightTheBattleScreenBeginsBetweenStepsIsReplayedAsFought) {
    testing_support::LogCapture quiet;
    std::vector<Drop> drops = script();
    for (Drop& drop : drops) {
        drop.frame += 20;  // the first drops come after the fight began
    }
    const Battle recorded = raid(drops, 400, 17, {}, 30);
    ASSERT_GT(recorded.steps.size(), 300u);
    const Battle replayed = replay(recorded.log, 1, 16, recorded.steps.size());
    ASSERT_GE(replayed.steps.size(), recorded.steps.size());
    for (std::size_t step = 0; step < recorded.steps.size(); ++step) {
        ASSERT_EQ(replayed.steps[step], recorded.steps[step]) << "first difference at step " << step;
    }
}

TEST_F(ExactReplay, TheReplayEndsWithTheRaidsDestructionAndStars) {
    testing_support::LogCapture quiet;
    const Battle recorded = raid(script(), 60 * 60, 16);
    ASSERT_GE(recorded.stars, 2) << "the destruction's stars are given at the stop";
    const Battle replayed = replay(recorded.log, 2, 16, recorded.steps.size());
    const fort::FightScoreInfo raided = fort::FightScoreInfo::fromBytes(recorded.result);
    const fort::FightScoreInfo watched = fort::FightScoreInfo::fromBytes(replayed.result);
    EXPECT_EQ(watched.destroyed, raided.destroyed);
    EXPECT_EQ(watched.ratio, raided.ratio);
    EXPECT_EQ(replayed.stars, recorded.stars);
}

// A hero with a card casts its skill by itself every 24 s from 5 s after its
// drop; the player taps the same skill around the moments the hero casts it.
class ExactReplayWithHero : public ExactReplay {
protected:
    ExactReplayWithHero() {
        const std::string cards = battle_scene_test::starterTable("herocard.csv");
        m_cardTable.reloadFromMem(cards.data(), cards.size());
        const std::string skills = battle_scene_test::starterTable("heroskill.csv");
        m_skillTable.reloadFromMem(skills.data(), skills.size());
        fort::BagItemInfo hero;
        hero.bagid = 1;
        hero.cardid = 100011;  // unit type 301, first skill 1000100
        hero.station = 1;      // slot 0
        hero.curlevel = 1;
        hero.curhp = 99999999;
        m_cardTable.addItem(hero);
        m_cardTable.fixMyHero();
    }

    fort::CardMgr m_cardTable;
    fort::ScopedTable<fort::CardMgr> m_useCardTable{m_cardTable};
    fort::SkillMgr m_skillTable;
    fort::ScopedTable<fort::SkillMgr> m_useSkillTable{m_skillTable};
};

TEST_F(ExactReplayWithHero, ThePlayersSkillsAndTheHerosOwnAreReplayedAsCast) {
    testing_support::LogCapture quiet;
    std::vector<Drop> drops = script();
    drops.insert(drops.begin(), Drop{2, 20, 44, 30101});
    std::vector<int> skillFrames;
    for (int frame = 290; frame <= 330; frame += 2) {
        skillFrames.push_back(frame);
    }
    for (const int raidFrameMs : {16, 33}) {
        const Battle recorded = raid(drops, 700, raidFrameMs, skillFrames);
        fort::FightLog log;
        ASSERT_TRUE(log.set(recorded.log.data(), recorded.log.size()));
        int casts = 0;
        for (int i = log.buildingCount(); i < log.recordCount(); ++i) {
            casts += log.record(i).code / fort::FightCode::kRangeSize == 5 ? 1 : 0;
        }
        EXPECT_GE(casts, 2) << "the hero cast";
        for (const int speed : {1, 4}) {
            SCOPED_TRACE("raid frames of " + std::to_string(raidFrameMs) + " ms, replay at speed " +
                         std::to_string(speed));
            const Battle replayed = replay(recorded.log, speed, 17, recorded.steps.size());
            ASSERT_GE(replayed.steps.size(), recorded.steps.size());
            for (std::size_t step = 0; step < recorded.steps.size(); ++step) {
                ASSERT_EQ(replayed.steps[step], recorded.steps[step]) << "first difference at step " << step;
            }
        }
    }
}

}  // namespace
