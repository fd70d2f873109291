#pragma once

#include <vector>

#include "engine/base/WeakPtr.h"
#include "engine/gui/TableView.h"
#include "shell/DialogList.h"

class UIButton;
class UIForm;

namespace fort {
struct ChatInfo;
}

// The clan chat's lines: line 0 of the clan state's chat (where the
// player's own new lines go) at the bottom, in sight after every reload;
// each with the writer's level and name over the line, and on a troop
// request the support button that opens the troop-support panel.
class ViewChat : public DialogList, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr float kCellWidth = 900;
    static constexpr float kCellHeight = 90;

    static ViewChat* create(float width, float height);
    bool init(float width, float height);

    engine::ScrollView* scrollView() const override { return tableView.get(); }
    std::size_t cellCount(engine::TableView& table) override;
    engine::Size cellSize(engine::TableView& table, std::size_t index) override;
    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override;
    void cellWillRecycle(engine::TableView& table, engine::TableViewCell& cell) override;

    // The lines as the clan state holds them now, the newest in sight.
    void refresh();
    // A support button: the troop-support panel, whatever the row.
    void addSoldier(engine::Ref* sender);

    // Nothing runs them: does nothing; out to the left edge, shrinking.
    void showFX(engine::Vec2 target);
    void closeFX();

    std::vector<int> rows;  // one entry per line loaded
    std::vector<engine::WeakPtr<UIButton>> supportButtons;  // by row; null on chat lines
    engine::WeakPtr<engine::TableView> tableView;

private:
    void load();
    void addRow(UIForm& form, const fort::ChatInfo& line, std::size_t row);
};
