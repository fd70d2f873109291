#pragma once

// The reward screens over the base screens' fixture: the game's own task,
// achievement and activity tables from data/tables, the chain, counters and
// stages made new for every test, the tutorial finished.

#include <string>
#include <vector>

#include "app/BaseScreensFixture.h"

class UIButton;

namespace engine {
class TableView;
class TableViewCell;
}  // namespace engine

namespace reward_test {

using base_test::buttonsIn;
using base_test::shows;
using base_test::shownTextsIn;
using base_test::textsIn;

class RewardScreenTest : public base_test::BaseScreenTest {
protected:
    RewardScreenTest();
    ~RewardScreenTest() override;

    // The server's current task, as its "taskinfo" leaves it.
    static void taskIs(int taskId, int taskState);
    // The server's counters and stars by kind ("achievement").
    void achievementsAre(const std::vector<std::pair<int, int>>& countersAndStars);
    static void notify(int id);

    // The cell of a row, built now (the table builds only those in sight).
    static engine::TableViewCell* rowCell(engine::TableView& table, std::size_t row);
    // The buttons of a node made from the frame.
    static std::vector<UIButton*> buttonsOf(const engine::Node& node, const std::string& frame);
    // Whether a visible picture of that frame is under the node.
    static bool showsPicture(const engine::Node& node, const std::string& frame);
    // How many nine-slice pictures (panels and bars) are under the node.
    static int panelCount(const engine::Node& node);
    // Presses a button as a finger's tap would end on it.
    static void press(UIButton* button);

    // The queued requests of one script, their parameters without "msgnums".
    std::vector<std::string> requestsTo(const std::string& script) const;

    ::testing::AssertionResult shownAs(const std::string& name) { return drawnAs(name, "screens/reward/golden"); }
};

}  // namespace reward_test
