#pragma once

#include <vector>

#include "engine/base/WeakPtr.h"
#include "engine/gui/TableView.h"
#include "shell/DialogList.h"

class UIButton;
class UIForm;

namespace fort {
struct RankUserInfo;
}

// The player ranking's rows in the server's order, the first on top: the
// place on a back coloured for the first three, the change of place, the
// level, the name, a look-up button and the trophies. The rows keep the ids
// of the players they were loaded with (clan_lists): a look-up visits the
// player with the row's id, or nobody (logged) when the ranking has lost it.
class ViewRanking : public DialogList, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr float kCellWidth = 900;
    static constexpr float kCellHeight = 90;

    static ViewRanking* create(float width, float height);
    bool init(float width, float height);

    engine::ScrollView* scrollView() const override { return tableView.get(); }
    std::size_t cellCount(engine::TableView& table) override;
    engine::Size cellSize(engine::TableView& table, std::size_t index) override;
    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override;
    void cellWillRecycle(engine::TableView& table, engine::TableViewCell& cell) override;

    // The ranking as the player state holds it now, its top in sight.
    void refresh();
    // A look-up button: the scene-change splash, the player's base asked
    // for, the ranking closed.
    void lookUp(engine::Ref* sender);

    // Does nothing (init runs it); out to the left edge, shrinking.
    void showFX(engine::Vec2 target);
    void closeFX();

    std::vector<int> rows;  // the players' uids, top row first
    std::vector<engine::WeakPtr<UIButton>> lookUpButtons;  // by row; null where none is built
    engine::WeakPtr<engine::TableView> tableView;

private:
    void load();
    void addRow(UIForm& form, const fort::RankUserInfo& player, std::size_t row);
};
