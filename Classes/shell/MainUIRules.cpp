/*
 * Answers the home HUD's questions from the arguments alone; nothing here keeps state or touches a
 * scene. contextButtons decides by state first and hands a working building to workingButtons,
 * which decides by id, so the first test that matches wins. The other functions stand alone: they
 * place a row of buttons, or turn seconds into text or gems and a kind into a sound file name.
 */
#include "shell/MainUIRules.h"

#include "fort/table/BuildingIds.h"
#include "lumen/text/CheckedFormat.h"

namespace main_ui {

namespace {

namespace ids = fort::building_id;

constexpr int kDay = 86400;
constexpr int kHour = 3600;
constexpr int kMinute = 60;
constexpr int kUnderConstruction = 1;
constexpr int kWorking = 2;

bool within(int id, int first, int last) {
    return id >= first && id <= last;
}

std::vector<ContextButton> workingButtons(int id, const SelectionFacts& facts) {
    using B = ContextButton;
    if (ids::isBarracks(id)) {
        return {B::Info, B::UpLevel, B::Barrack};
    }
    // The bar's own edges: ids above 90000 are obstacles, those above 50000
    // traps and decorations.
    if (id > ids::kFirstObstacle) {
        return {B::Remove};
    }
    // Tested after the obstacle edge because an obstacle's id lies above this one too; the other
    // way round it would get an empty list instead of Remove.
    if (id > ids::kFirstTrap) {
        return {};
    }
    if (ids::isWorkerHut(id)) {
        return {B::Info};
    }
    if (ids::isKind(id, ids::kClanCastle)) {
        return {B::Info, B::UpLevel, B::Clan};
    }
    if (ids::isKind(id, ids::kHeroHall)) {
        return {B::Info, B::UpLevel, B::Hero};
    }
    if (ids::isHeroTower(id)) {
        std::vector<B> buttons = {B::Info, B::UpLevel, B::Appointment};
        if (facts.heroHealSeconds > 0) {
            buttons.push_back(B::HeroHeal);
        }
        return buttons;
    }
    if (ids::isLaboratory(id)) {
        return {B::Info, B::UpLevel, B::Research};
    }
    if (ids::isWall(id)) {
        std::vector<B> buttons = {B::Info, B::UpLevel};
        if (facts.wallLineSelectable) {
            buttons.push_back(B::WallLine);
        }
        return buttons;
    }
    return {B::Info, B::UpLevel};
}

}  // namespace

std::string shieldText(int seconds) {
    if (seconds <= 0) {
        return "无免战状态";
    }
    // Each remainder drops the larger units: 90061 s gives d 1, h 1, m 1, r 1, and the text stops
    // at "1天1小时".
    const int d = seconds / kDay;
    const int h = seconds % kDay / kHour;
    const int m = seconds % kHour / kMinute;
    const int r = seconds % kMinute;
    // The second unit is the next one that is not zero, so 86460 s reads "1天1分" and 86400 s just
    // "1天".
    if (d > 0) {
        if (h > 0) {
            return lumen::formatText("%d天%d小时", d, h);
        }
        if (m > 0) {
            return lumen::formatText("%d天%d分", d, m);
        }
        return r > 0 ? lumen::formatText("%d天%d秒", d, r) : lumen::formatText("%d天", d);
    }
    if (h > 0) {
        if (m > 0) {
            return lumen::formatText("%d小时%d分", h, m);
        }
        return r > 0 ? lumen::formatText("%d小时%d秒", h, r) : lumen::formatText("%d小时", h);
    }
    if (m > 0) {
        return r > 0 ? lumen::formatText("%d分%d秒", m, r) : lumen::formatText("%d分", m);
    }
    return lumen::formatText("%d秒", r);
}

std::vector<ContextButton> contextButtons(int state, int id, const SelectionFacts& facts) {
    using B = ContextButton;
    if (state == kUnderConstruction) {
        if (id > ids::kFirstObstacle) {
            return {B::FinishRemove};
        }
        std::vector<B> buttons = {B::Info, B::Cancel};
        // The hero hall keeps its Hero button during an upgrade; it goes in before Fast, which
        // stays last.
        if (ids::isKind(id, ids::kHeroHall)) {
            buttons.push_back(B::Hero);
        }
        buttons.push_back(B::Fast);
        return buttons;
    }
    if (state == kWorking) {
        return workingButtons(id, facts);
    }
    return {};
}

int firstButtonX(int count, int buttonWidth, int windowWidth) {
    if (count <= 1) {
        return (windowWidth - buttonWidth) / 2;
    }
    // Between n buttons lie n - 1 gaps, hence the + 10: three buttons of 100 in a window of 1000
    // take 320 and start at 340.
    return (windowWidth - count * buttonWidth - count * 10 + 10) / 2;
}

const char* selectionSound(int kind) {
    if (kind == ids::kBarracks) {
        return "select_barrack.mp3";
    }
    if (kind == ids::kGoldStorage) {
        return "select_gold.mp3";
    }
    if (kind == ids::kGrainStorage) {
        return "select_oil.mp3";
    }
    // The single kinds are tested before the ranges, so one that falls inside a range keeps its
    // own sound.
    if (within(kind, 201, 299)) {
        return "select_build.mp3";
    }
    if (within(kind, 101, 199)) {
        return "select_attack.mp3";
    }
    return nullptr;
}

int gemsForSeconds(int seconds) {
    // Adding 239 rounds up: 240 s cost 1 gem, 241 s cost 2. The test for zero or less keeps a
    // negative time from giving a negative price.
    return seconds <= 0 ? 0 : (seconds + 239) / 240;
}

}  // namespace main_ui
