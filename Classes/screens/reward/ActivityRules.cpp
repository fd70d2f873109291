/*
 * Works out what a board line shows from its vector of stages and a lookup for the player's
 * current values. It reads no game state itself: callers pass both in, so a result is as fresh as
 * the values the lookup returns. Stage numbers start at 1 and go through stageAt, whose null
 * result progressOf and lineLabel turn into their own fallback.
 */
#include "screens/reward/ActivityRules.h"

#include <map>

#include "lumen/text/CheckedFormat.h"

namespace activity_board {

namespace {

const std::map<std::string, std::string>& formats() {
    static const std::map<std::string, std::string> table = [] {
        std::map<std::string, std::string> keys = {
            {"playerlevel", "玩家等级:%d 级"},     {"baselevel", "主基地等级:%d 级"},
            {"herolevel", "英雄等级:%d 级"},       {"skilllevel", "英雄技能等级:%d 级"},
            {"barracklevel", "兵营等级:%d 级"},    {"troophousinglevel", "营地等级:%d 级"},
            {"troophousingnums", "营地数量:%d 个"}, {"goldminenums", "金矿数量:%d 个"},
            {"elixirpumpnums", "粮田数量:%d 个"},   {"goldminelevel", "金矿等级:%d 级"},
            {"elixirpumplevel", "粮田等级:%d 级"},  {"defensewin", "防御成功:%d 次"},
        };
        // Adds the keys wall1nums to wall9nums. Level 3 gives "wall3nums" with the text "3级城墙:%d
        // 个"; a wall10nums key would find no entry and give an empty text.
        for (int level = 1; level <= 9; ++level) {
            const std::string digit = std::to_string(level);
            keys.emplace("wall" + digit + "nums", digit + "级城墙:%d 个");
        }
        return keys;
    }();
    return table;
}

}  // namespace

const fort::ActivityInfo* stageAt(const std::vector<fort::ActivityInfo>& stages, int n) {
    if (n < 1 || n > static_cast<int>(stages.size())) {
        return nullptr;
    }
    // The pointer leads into the caller's vector, so it must not outlive that vector or a change
    // to its size.
    return &stages[static_cast<std::size_t>(n - 1)];
}

int progressOf(const std::vector<fort::ActivityInfo>& stages, int stage, const ValueOf& valueOf) {
    if (stages.empty()) {
        return kNoLine;
    }
    const fort::ActivityInfo* const shown = stageAt(stages, stage);
    if (!shown) {
        return kNoStage;
    }
    // Reaching a target exactly counts. With targets 5 and 10 and values 5 and 3, the first half
    // holds and the result is 50.
    return (valueOf(shown->valtype0) >= shown->val0 ? 50 : 0) + (valueOf(shown->valtype1) >= shown->val1 ? 50 : 0);
}

std::string percentText(int progress) {
    // The two negative codes must be caught before the default case, or they would print as "-1%"
    // and "-2%".
    switch (progress) {
        case 100: return "完成";
        case kNoLine: return "";
        case kNoStage: return "无";
        default: return lumen::formatText("%d%%", progress);
    }
}

std::string conditionText(const std::string& key, int target) {
    const auto found = formats().find(key);
    // The table's text is used as the format, so an entry needs exactly one %d for the target.
    return found == formats().end() ? std::string() : lumen::formatText(found->second.c_str(), target);
}

std::string progressText(int value, int target) {
    return value < target ? lumen::formatText("%d/%d", value, target) : std::string("完成");
}

bool stageMet(const fort::ActivityInfo& stage, const ValueOf& valueOf) {
    return valueOf(stage.valtype0) >= stage.val0 && valueOf(stage.valtype1) >= stage.val1;
}

std::vector<Reward> rewardsOf(const fort::ActivityInfo& stage) {
    const Reward all[] = {{"ui_main_bigicon_money", stage.gold}, {"ui_main_bigicon_oil", stage.oil},
                          {"ui_main_bigicon_gem", stage.gems},   {"ui_main_bigicon_hun", stage.hun},
                          {"ui_main_bigicon_exp", stage.exp}};
    std::vector<Reward> paid;
    // Skipped rewards leave no gap: gold 100, no grain and 5 gems come back as two entries, with
    // the gems second.
    for (const Reward& reward : all) {
        if (reward.amount > 0) {
            paid.push_back(reward);
        }
    }
    return paid;
}

std::string lineLabel(const std::vector<fort::ActivityInfo>& stages, int currentStage) {
    if (stages.empty()) {
        return "";
    }
    const fort::ActivityInfo* const current = stageAt(stages, currentStage);
    return current ? current->name1 : stages.back().name1;
}

}  // namespace activity_board
