#pragma once

#include <vector>

#include "engine/base/WeakPtr.h"
#include "engine/gui/TableView.h"
#include "fort/battle/FightSoldierInfo.h"
#include "shell/DialogList.h"

// The attack menu's heroes: one card per hero that would go into battle,
// with its level. Opening it clears the troop bar's choice.
class ViewAttackHero : public DialogList, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr float kCellWidth = 108;
    static constexpr float kCellHeight = 100;

    static ViewAttackHero* create(float width, float height);
    using DialogList::init;
    bool init(float width, float height);

    engine::ScrollView* scrollView() const override { return tableView.get(); }
    std::size_t cellCount(engine::TableView& table) override;
    engine::Size cellSize(engine::TableView& table, std::size_t index) override;
    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override;

    void showFX(engine::Vec2 target);
    void closeFX();

    engine::WeakPtr<engine::TableView> tableView;
    std::size_t heroCount = 0;

private:
    std::vector<fort::FightSoldierInfo> m_heroes;
};
