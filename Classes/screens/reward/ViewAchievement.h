#pragma once

#include <vector>

#include "engine/base/WeakPtr.h"
#include "engine/gui/TableView.h"
#include "shell/DialogList.h"

class UIButton;
class UIForm;

// The achievement tab's list: one line per kind 0 to 15, top to bottom, with
// its stars, the current step's name and description, its experience and
// gems, and a progress bar or, once reached, a claim button. Claim buttons
// are held weakly and carry their kind, so a reused or scrolled-away row's
// button can claim nothing but its own kind.
class ViewAchievement : public DialogList, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr float kCellWidth = 914;
    static constexpr float kCellHeight = 106;

    static ViewAchievement* create(float width, float height);
    bool init(float width, float height);

    engine::ScrollView* scrollView() const override { return tableView.get(); }
    std::size_t cellCount(engine::TableView& table) override;
    engine::Size cellSize(engine::TableView& table, std::size_t index) override;
    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override;
    void cellWillRecycle(engine::TableView& table, engine::TableViewCell& cell) override;

    // A claim button: claims its kind, then redraws its line.
    void menuBtnCallback(engine::Ref* sender);
    // Rebuilds the lines and rests on the lowest claimable kind.
    void refresh();

    // In from the top edge growing from half size; out to the bottom edge.
    void showFX(engine::Vec2 target);
    void closeFX();

    std::vector<int> rows;
    std::vector<engine::WeakPtr<UIButton>> claimButtons;
    engine::WeakPtr<engine::TableView> tableView;

private:
    void addLine(UIForm& form, int row);
};
