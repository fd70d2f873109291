#pragma once

#include <vector>

#include "engine/base/WeakPtr.h"
#include "engine/gui/TableView.h"
#include "screens/battle/BattleLogRows.h"
#include "shell/DialogList.h"

class UIForm;

// The battle logs behind the attack menu's two log tabs, newest first: how
// long ago, the other player, loot, trophies, stars and troops, a replay
// button for battles this client version can play back, and in the defence
// log a counter-attack button while the raid has not been struck back.
// The buttons carry their record's log id: a list refilled meanwhile (a new
// request, notification 15) cannot hand them another record.
class ViewAttackMsg : public DialogList, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr float kCellWidth = 610;
    static constexpr float kCellHeight = 175;

    static ViewAttackMsg* create(float width, float height);
    using DialogList::init;
    bool init(float width, float height);

    engine::ScrollView* scrollView() const override { return tableView.get(); }
    std::size_t cellCount(engine::TableView& table) override;
    engine::Size cellSize(engine::TableView& table, std::size_t index) override;
    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override;

    // Shows the tab's list (battle_log::Tab) as it stands now.
    void refresh(int tab);
    // Slides the table in from the left edge, and out to it.
    void showFX(engine::Vec2 target);
    void closeFX();

    // The row buttons: a replay of the record, a counter-attack on its attacker.
    void showRecord(engine::Ref* sender);
    void attack(engine::Ref* sender);

    engine::WeakPtr<engine::TableView> tableView;
    int logTab = battle_log::kAttackLog;
    std::size_t rowCount = 0;

private:
    const std::vector<fort::FightMsg>& records() const;
    // The record a row button names, or null (logged) when the list no longer has it.
    const fort::FightMsg* recordOf(engine::Ref* sender) const;
    void addRow(UIForm& form, const battle_log::Row& row);
    void addTroops(UIForm& form, const battle_log::Row& row);

    std::vector<int> m_logIds;  // of the rows, newest first
};
