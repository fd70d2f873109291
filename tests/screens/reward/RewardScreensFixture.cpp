/*
 * Gives the reward screen tests a known starting point and ways to drive and inspect the screens.
 * The managers are singletons that outlive a test, so the constructor clears their progress and
 * loads the tables from the data folder, and the destructor clears the progress again. Tests then
 * feed in state as messages or notices, search the node tree for buttons and pictures, press what
 * they find and compare the requests that were sent. State should be set before a screen opens,
 * unless the test is about an open screen taking in a change.
 */
#include "screens/reward/RewardScreensFixture.h"

#include <fstream>
#include <sstream>

#include <json/value.h>

#include "engine/gui/TableView.h"
#include "engine/gui/TableViewCell.h"
#include "engine/sprites/Sprite.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/task/AchievementInfo.h"
#include "fort/task/ActivityMgr.h"
#include "fort/task/TaskMgr.h"
#include "fort/util/Utils.h"
#include "support/Paths.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIThreeImage2.h"

namespace reward_test {

namespace {

// A file that can't be opened gives an empty text, not an error, so a wrong name shows up only as
// a table without rows.
std::string tableText(const std::string& name) {
    std::ifstream in(testing_support::sourceDir() + "/data/tables/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Releases the table first, because an earlier test may have loaded its own rows into the same
// singleton.
template <class Table>
void reload(Table& table, const std::string& name) {
    table.release();
    const std::string text = tableText(name);
    table.reloadFromMem(text.data(), text.size());
}

void resetProgress() {
    fort::TaskMgr& tasks = fort::TaskMgr::getSingleton();
    tasks.m_taskId = 0;
    tasks.m_taskState = 0;
    tasks.m_speedUpDone = 0;
    tasks.m_battlesWon = 0;
    // Runs once the fields above are zero, so it doesn't start from the last test's task.
    tasks.init();
    fort::ActivityMgr& activities = fort::ActivityMgr::getSingleton();
    activities.m_stages.clear();
    activities.m_stageCounts.clear();
    activities.m_levelRewards = fort::LevelRewards();
}

// Walks depth first, so matches come in tree order. Hidden buttons are included and the starting
// node itself is not tested.
void collectButtons(const engine::Node& node, const std::string& frame, std::vector<UIButton*>& out) {
    for (engine::Node* const child : node.children()) {
        auto* const button = dynamic_cast<UIButton*>(child);
        if (button && button->getFrame() && button->getFrame()->name() == frame + ".png") {
            out.push_back(button);
        }
        collectButtons(*child, frame, out);
    }
}

bool findPicture(const engine::Node& node, const std::string& frame) {
    // A hidden node rules out everything below it, so a picture counts only if each node from the
    // start down to it is visible.
    if (!node.isVisible()) {
        return false;
    }
    if (const auto* const picture = dynamic_cast<const UIImage*>(&node); picture && picture->getSprite()) {
        const engine::SpriteFrame* const shown = picture->getSprite()->spriteFrame();
        if (shown && shown->name() == frame + ".png") {
            return true;
        }
    }
    for (const engine::Node* const child : node.children()) {
        if (findPicture(*child, frame)) {
            return true;
        }
    }
    return false;
}

}  // namespace

RewardScreenTest::RewardScreenTest() {
    resetProgress();
    reload(fort::TaskMgr::getSingleton(), "task.csv");
    reload(fort::AchievementInfo::getSingleton(), "achievement.csv");
    fort::ActivityMgr& activities = fort::ActivityMgr::getSingleton();
    reload(activities, "activity.csv");
    // Comes after the reload, so that it works on the new table and not on one left by an earlier
    // test.
    activities.init();
}

// Only progress is cleared here; the tables stay loaded, and the next constructor replaces them.
RewardScreenTest::~RewardScreenTest() {
    resetProgress();
}

// Goes through the message handler, not the fields, so the task changes the same way as when the
// server reports it.
void RewardScreenTest::taskIs(int taskId, int taskState) {
    Json::Value message;
    message["cid"] = "taskinfo";
    message["taskid"] = taskId;
    message["state"] = taskState;
    fort::LogicInfo::getSingleton().onProc(message);
}

// A pair's position is its kind. Each kind sends two keys, its name for the counter and the name
// with "_star" for the stars; kinds beyond the list's end are left out of the message.
void RewardScreenTest::achievementsAre(const std::vector<std::pair<int, int>>& countersAndStars) {
    Json::Value message;
    message["cid"] = "achievement";
    for (std::size_t kind = 0; kind < countersAndStars.size(); ++kind) {
        const std::string key = fort::getAchievementString(static_cast<int>(kind));
        message[key] = countersAndStars[kind].first;
        message[key + "_star"] = countersAndStars[kind].second;
    }
    state().onProc(message);
}

void RewardScreenTest::notify(int id) {
    fort::NotifyListenerMgr::getSingleton().onNotify(id);
}

engine::TableViewCell* RewardScreenTest::rowCell(engine::TableView& table, std::size_t row) {
    if (engine::TableViewCell* const built = table.cellAtIndex(row)) {
        return built;
    }
    engine::TableViewDataSource* const source = table.dataSource();
    // A row the table hasn't built, such as one scrolled out of view, is made directly by the data
    // source. It is not added to the table, so its index has to be set by hand. Without a source
    // the result is null.
    engine::TableViewCell* const cell = source ? source->cellAt(table, row) : nullptr;
    if (cell) {
        cell->setIndex(row);
    }
    return cell;
}

std::vector<UIButton*> RewardScreenTest::buttonsOf(const engine::Node& node, const std::string& frame) {
    std::vector<UIButton*> found;
    collectButtons(node, frame, found);
    return found;
}

bool RewardScreenTest::showsPicture(const engine::Node& node, const std::string& frame) {
    return findPicture(node, frame);
}

// Counts the starting node too, and hidden panels along with visible ones.
int RewardScreenTest::panelCount(const engine::Node& node) {
    int count = dynamic_cast<const UIThreeImage2*>(&node) ? 1 : 0;
    for (const engine::Node* const child : node.children()) {
        count += panelCount(*child);
    }
    return count;
}

void RewardScreenTest::press(UIButton* button) {
    // A fatal assertion leaves only this function: the test is marked as failed but carries on
    // after the call.
    ASSERT_NE(button, nullptr);
    button->activate();
}

std::vector<std::string> RewardScreenTest::requestsTo(const std::string& script) const {
    std::vector<std::string> found;
    for (const std::string& line : requests()) {
        // Each line is the script, a space and the parameters. Including the space in the match
        // keeps out scripts whose names merely begin the same way.
        if (line.rfind(script + " ", 0) != 0) {
            continue;
        }
        std::string params = line.substr(script.size() + 1);
        const std::size_t msgnums = params.find("&msgnums=");
        if (msgnums != std::string::npos) {
            // Cuts the msgnums parameter out wherever it stands, so expected texts needn't know
            // its value. The search starts one past its own '&' to find the next one: in
            // "a=1&msgnums=7&b=2" the cut runs from 3 to 13 and leaves "a=1&b=2". With no further
            // '&' it runs to the end.
            const std::size_t end = params.find('&', msgnums + 1);
            params.erase(msgnums, end == std::string::npos ? std::string::npos : end - msgnums);
        }
        found.push_back(params);
    }
    return found;
}

}  // namespace reward_test
