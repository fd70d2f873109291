#pragma once

#include <vector>

#include "engine/base/WeakPtr.h"
#include "screens/reward/WindowList.h"

class UIButton;
class UIForm;

// The list of the twenty-three beginner tasks, the growth-task tab of the
// achievement window (made hidden with it): per task its title and awards, a
// tick once completed, a go button on the current task (which closes the
// window and points at what the task needs) and a claim button on the
// current task once completed. Buttons are held weakly and carry their task
// number: a press claims or points at the task it was made for, and only
// while that task is still the current one.
class ViewTask : public WindowList {
public:
    static ViewTask* create(float width, float height);
    using WindowList::init;
    bool init(float width, float height);

    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override;
    void cellWillRecycle(engine::TableView& table, engine::TableViewCell& cell) override;

    void pressGo(engine::Ref* sender);
    void pressAward(engine::Ref* sender);
    // What the go button of the task does, and its claim.
    void go(int taskNumber);
    void getAward(int taskNumber);
    // Tests the current task, rebuilds the rows and rests on the current one.
    void refresh();

    std::vector<engine::WeakPtr<UIButton>> claimButtons;
    std::vector<engine::WeakPtr<UIButton>> goButtons;
    int currentRow = 0;

private:
    void addRow(UIForm& form, int row);
    // The task number a row button was made for, while its row still holds
    // it; 0 otherwise.
    int taskOf(engine::Ref* sender, const std::vector<engine::WeakPtr<UIButton>>& buttons) const;
    static void pointAtBuilding(int kind);
    static void bounceArrowOn(UIButton* button, bool sideways);
};
