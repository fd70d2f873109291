#pragma once

#include <vector>

#include "engine/base/WeakPtr.h"
#include "screens/reward/WindowList.h"

class UIButton;
class UIForm;

// The achievement tab's list: one line per kind 0 to 15, top to bottom, with
// its stars, the current step's name and description, its experience and
// gems, and a progress bar or, once reached, a claim button. Claim buttons
// are held weakly and carry their kind, so a reused or scrolled-away row's
// button can claim nothing but its own kind.
class ViewAchievement : public WindowList {
public:
    static ViewAchievement* create(float width, float height);
    using WindowList::init;
    bool init(float width, float height);

    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override;
    void cellWillRecycle(engine::TableView& table, engine::TableViewCell& cell) override;

    // A claim button: claims its kind, then redraws its line.
    void menuBtnCallback(engine::Ref* sender);
    // Rebuilds the lines and rests on the lowest claimable kind.
    void refresh();

    std::vector<engine::WeakPtr<UIButton>> claimButtons;

private:
    void addLine(UIForm& form, int row);
};
