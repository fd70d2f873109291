#pragma once

#include <vector>

#include "engine/base/WeakPtr.h"
#include "engine/gui/TableView.h"
#include "shell/DialogList.h"

// The defence report's list: two rows, each an experience icon.
class ViewZhanBao : public DialogList, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr float kCellWidth = 500;
    static constexpr float kCellHeight = 50;

    static ViewZhanBao* create(float width, float height);
    using DialogList::init;
    bool init(float width, float height);

    engine::ScrollView* scrollView() const override { return tableView.get(); }
    std::size_t cellCount(engine::TableView& table) override;
    engine::Size cellSize(engine::TableView& table, std::size_t index) override;
    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override;

    // In from the top edge growing from half size; out to the bottom edge.
    void showFX(engine::Vec2 target);
    void closeFX();

    std::vector<int> rows;
    engine::WeakPtr<engine::TableView> tableView;
};
