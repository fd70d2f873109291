#pragma once

#include <vector>

#include "screens/clan/ClanList.h"

class UIForm;

namespace fort {
struct RankUserInfo;
}

// The player ranking's rows in the server's order, the first on top: the
// place on a back coloured for the first three, the change of place, the
// level, the name, a look-up button and the trophies. The rows keep the ids
// of the players they were loaded with (clan_lists): a look-up visits the
// player with the row's id, or nobody (logged) when the ranking has lost it.
class ViewRanking : public ClanList {
public:
    static constexpr float kCellWidth = 900;
    static constexpr float kCellHeight = 90;

    static ViewRanking* create(float width, float height);
    ViewRanking() : ClanList(engine::Size(kCellWidth, kCellHeight)) {}
    using ClanList::init;
    bool init(float width, float height);

    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override;

    // The ranking as the player state holds it now, its top in sight.
    void refresh();
    // A look-up button: the scene-change splash, the player's base asked
    // for, the ranking closed.
    void lookUp(engine::Ref* sender);

    // Does nothing (init runs it); out to the left edge, shrinking.
    void showFX(engine::Vec2 target);
    void closeFX();

    // The look-up button of each row.
    std::vector<engine::WeakPtr<UIButton>>& lookUpButtons = rowButtons;

private:
    void addRow(UIForm& form, const fort::RankUserInfo& player, std::size_t row);
};
