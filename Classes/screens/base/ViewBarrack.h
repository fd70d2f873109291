#pragma once

#include <array>

#include "engine/base/WeakPtr.h"
#include "engine/gui/TableView.h"
#include "screens/base/BarrackRules.h"
#include "shell/DialogList.h"

class UIButton;

// The barracks dialog's soldier list: the seven soldier kinds side by side.
// Tapping (or holding) a kind queues one soldier of the player's level of it;
// its info button opens the soldier information dialog. A kind the barracks
// is too low for shows the level it needs; one that no longer fits into the
// queue is disabled.
class ViewBarrack : public DialogList, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr float kCellWidth = 180;
    static constexpr float kCellHeight = 270;

    static ViewBarrack* create(float width, float height);
    using DialogList::init;
    bool init(float width, float height);

    engine::ScrollView* scrollView() const override { return tableView.get(); }

    std::size_t cellCount(engine::TableView& table) override;
    engine::Size cellSize(engine::TableView& table, std::size_t index) override;
    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override;
    void cellWillRecycle(engine::TableView& table, engine::TableViewCell& cell) override;

    // Every built cell again (kinds that fit again become enabled).
    void refresh();
    void addPlayerToQueue(engine::Ref* sender);
    void showInfo(engine::Ref* sender);
    // Slides the list in from the right edge, and out to it.
    void showFX(engine::Vec2 target);
    void closeFX();

    bool listReady = false;
    std::array<engine::WeakPtr<UIButton>, barrack_rules::kSoldierRows> soldierButtons;
    std::array<engine::WeakPtr<UIButton>, barrack_rules::kSoldierRows> infoButtons;
    engine::WeakPtr<engine::TableView> tableView;

private:
    // Disables the kinds that no longer fit into the queue.
    void disableWhatDoesNotFit();
    static std::size_t rowOf(const std::array<engine::WeakPtr<UIButton>, barrack_rules::kSoldierRows>& buttons,
                             const engine::Ref* sender);

    std::array<bool, barrack_rules::kSoldierRows> m_logged{};  // a missing unit row, logged once
};
