/*
 * Cross-checks the shipped tables against the shipped sheets, reading both from the source tree's
 * data directory rather than from made-up fixtures. For every test the fixture loads the building,
 * skill and effect tables into managers of its own, keeps what they logged, and collects the frame
 * names of the two shared sheets. The tests then walk the table rows, form picture names from them
 * and look those up in the sets. Rows lead to further names: a skill names an effect row, which
 * gives a frame prefix and count. No picture is decoded; only the names in the sheet descriptions
 * count.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "fort/skill/SkillMgr.h"
#include "fort/table/BuildingMgr.h"
#include "lumen/anim/AniObjMgr.h"
#include "support/LogCapture.h"
#include "support/Paths.h"

// The project's own data for the defences and the skills: every row the
// defences, projectiles, bursts and skills name is there, and every picture
// they ask for is in a sheet.
namespace {

// A file that can't be opened yields an empty string, not an error here; it shows up later as
// missing rows or frames.
std::string dataFile(const std::string& name) {
    std::ifstream file(testing_support::sourceDir() + "/data/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The frame names (without ".png") a sheet description lists.
std::set<std::string> sheetFrames(const std::string& sheet) {
    // The text and the pattern must be named locals: the iterator refers to both while it walks,
    // and temporaries would be gone by then.
    const std::string text = dataFile("sheets/" + sheet + ".plist");
    const std::regex key("<key>([^<]+)\\.png</key>");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), key); it != std::sregex_iterator(); ++it) {
        names.insert((*it)[1]);
    }
    return names;
}

// Pads to at least three digits, so "bomb005_" and 1 give "bomb005_001". The separator, if there
// is one, has to be part of the prefix.
std::string numbered(const std::string& prefix, int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return prefix + digits;
}

class StarterDefenceData : public ::testing::Test {
protected:
    StarterDefenceData() {
        testing_support::LogCapture log;
        const std::string build = dataFile("tables/build.csv");
        buildings.reloadFromMem(build.data(), build.size());
        const std::string skillText = dataFile("tables/heroskill.csv");
        skills.reloadFromMem(skillText.data(), skillText.size());
        const std::string effectText = dataFile("tables/aniobj.csv");
        effects.reloadFromMem(effectText.data(), effectText.size());
        // Copied out while the capture is still alive, so the list holds what loading the three
        // tables logged and nothing from the tests.
        complaints = log.lines();
        groundSheet = sheetFrames("building001");
        effectSheet = sheetFrames("scenemov001");
    }

    // The row's first number is the frame count and its first string the prefix, with frames
    // numbered from 1. The ASSERT leaves only this function, so the calling test goes on to its
    // next name.
    void expectEffect(const std::string& name, const std::string& where) const {
        const lumen::AniObjRow* row = effects.findRow(name);
        ASSERT_NE(row, nullptr) << where << ": no effect row " << name;
        for (int number = 1; number <= row->intParam[0]; ++number) {
            EXPECT_EQ(effectSheet.count(numbered(row->strParam1, number)), 1u) << where << ": " << name;
        }
    }

    fort::BuildingMgr buildings;
    fort::SkillMgr skills;
    lumen::AniObjMgr effects;
    std::vector<std::string> complaints;
    std::set<std::string> groundSheet;
    std::set<std::string> effectSheet;
};

TEST_F(StarterDefenceData, ReadWithoutComplaint) {
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

// Every active skill type at skill levels 0 to 9, with layers the effect
// nodes have and animations the effect table plays.
TEST_F(StarterDefenceData, EveryActiveSkillTypeHasItsTenLevels) {
    for (int type = fort::SkillMgr::kFirstType; type <= fort::SkillMgr::kLastType; ++type) {
        for (int level = 0; level < 10; ++level) {
            // A skill's key is type * 100 + level; type 3 at level 7 would be 307.
            const fort::SkillInfo* row = skills.getNode(type * 100 + level);
            ASSERT_NE(row, nullptr) << type << " level " << level;
            const std::string where = std::to_string(row->skillid);
            EXPECT_FALSE(row->name.empty()) << where;
            EXPECT_GE(row->delay, 0) << where;
            EXPECT_GE(row->btime1, 0) << where;
            for (const int layer : {row->att_layer, row->eff_layer}) {
                EXPECT_GE(layer, 0) << where;
                EXPECT_LE(layer, 2) << where;
            }
            // An empty name means the skill has no such effect, which is allowed.
            if (!row->att_name.empty()) {
                expectEffect(row->att_name, where);
            }
            if (!row->eff_name.empty()) {
                expectEffect(row->eff_name, where);
            }
            // Only the death skill runs without a cooldown of its own.
            EXPECT_EQ(row->cd == 0, type == fort::SkillMgr::kDeathSkillType) << where;
        }
    }
}

// The pictures each defensive class forms from its row's "ResName".
TEST_F(StarterDefenceData, EveryDefensiveRowFindsItsPictures) {
    int rows = 0;
    for (int kind : {101, 102, 104, 106, 108, 109, 307, 501, 502, 503, 504}) {
        // Ids are kind * 100 + level, from 10101 on, and the first missing level ends the run. A
        // gap would therefore hide the levels after it, which is why the rows are counted and
        // compared at the end.
        for (int level = 1; const fort::BuildingInfo* info = buildings.getBuildingInfo(kind * 100 + level); ++level) {
            ++rows;
            const std::string& res = info->resName;
            const std::string where = std::to_string(info->id);
            // The level's pictures are on a sheet of its own, named after them.
            EXPECT_EQ(info->res[0], "building001") << where;
            EXPECT_EQ(info->res[1], res) << where;
            const std::set<std::string> defenceSheet = sheetFrames(res);
            if (info->buildingType == 9) {  // a trap is one picture
                EXPECT_EQ(defenceSheet.count(res), 1u) << where;
                EXPECT_GT(info->hitpoints, 0) << where << ": a trap with no hit points counts as destroyed";
                // Traps have no shadow, base or turning frames, so the checks below do not apply
                // to them.
                continue;
            }
            // The shadow joins the ground layer's batch, which draws from building001 alone.
            EXPECT_EQ(groundSheet.count(res + "_1"), 1u) << where;
            EXPECT_EQ(defenceSheet.count(res + "_1"), 0u) << where;
            EXPECT_EQ(defenceSheet.count(res + "_2"), 1u) << where;
            if (info->buildingType == 3) {
                // Checked first because a count of zero would let the loop below pass without
                // looking at anything. With 2, the names run from "_2_0" to "_2_13", unpadded and
                // counted from 0, unlike the effect frames.
                ASSERT_GE(info->cannonFrameNums, 2) << where;
                for (int frame = 0; frame < 7 * info->cannonFrameNums; ++frame) {
                    EXPECT_EQ(defenceSheet.count(res + "_2_" + std::to_string(frame)), 1u) << where;
                }
            }
            if (info->buildingType == 11) {
                for (int frame = 0; frame < 4; ++frame) {
                    EXPECT_EQ(defenceSheet.count(res + "_3_" + std::to_string(frame)), 1u) << where;
                }
            }
            if (info->buildingType == 6) {
                EXPECT_GE(info->soldierNumsTower, 1) << where;
                EXPECT_LE(info->soldierNumsTower, 3) << where;
            }
        }
    }
    // One addend for each kind, in the order of the list above, 63 in all. Adding a level to the
    // table means raising its addend here.
    EXPECT_EQ(rows, 10 + 10 + 8 + 7 + 6 + 5 + 5 + 5 + 1 + 3 + 3);
    EXPECT_EQ(buildings.getBuildingInfo(50202), nullptr) << "only 50201 throws; a second level would explode";
}

// What the shots, explosions and bursts show.
TEST_F(StarterDefenceData, ShotsExplosionsAndBurstsFindTheirFrames) {
    for (const char* single : {"bomb001", "jian02", "ghost"}) {
        EXPECT_EQ(effectSheet.count(single), 1u) << single;
    }
    const struct {
        const char* prefix;
        int frames;
    } runs[] = {{"bomb005_", 6}, {"bomb006", 5}, {"gold", 6}, {"oil", 7}, {"buildingbomb_", 23}};
    // Some prefixes end in an underscore and some do not: "bomb006" and 1 make "bomb006001".
    for (const auto& run : runs) {
        for (int number = 1; number <= run.frames; ++number) {
            EXPECT_EQ(effectSheet.count(numbered(run.prefix, number)), 1u) << run.prefix << number;
        }
    }
    for (const char* effect : {"boom001", "boom003", "boom006", "buildingboom002", "boom002", "warfont"}) {
        // Wrapped in a string to compare the text; two plain char pointers would compare
        // addresses. For this effect only the row is required, and its frames are not looked up.
        if (std::string(effect) == "warfont") {
            EXPECT_NE(effects.findRow(effect), nullptr);
        } else {
            expectEffect(effect, effect);
        }
    }
}

}  // namespace
