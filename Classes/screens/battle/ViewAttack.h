#pragma once

#include <vector>

#include "engine/base/WeakPtr.h"
#include "engine/gui/TableView.h"
#include "fort/battle/FightSoldierInfo.h"
#include "shell/DialogList.h"

// The attack menu's army: the soldiers that would go into battle, two to a
// column, each with its count and its researched level as small stars. The
// list shows the army as it stood when the menu opened.
class ViewAttack : public DialogList, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr float kCellWidth = 110;
    static constexpr float kCellHeight = 260;

    static ViewAttack* create(float width, float height);
    using DialogList::init;
    bool init(float width, float height);

    engine::ScrollView* scrollView() const override { return tableView.get(); }
    std::size_t cellCount(engine::TableView& table) override;
    engine::Size cellSize(engine::TableView& table, std::size_t index) override;
    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override;

    // Slides the table in from the left edge, and out to it.
    void showFX(engine::Vec2 target);
    void closeFX();

    engine::WeakPtr<engine::TableView> tableView;
    std::size_t columnCount = 0;

private:
    std::vector<std::vector<fort::FightSoldierInfo>> m_columns;
};
