#pragma once

#include <vector>

#include "screens/clan/ClanList.h"

class UIForm;

namespace fort {
struct Clan;
}

// The clan window's clan ranking: one row per clan as the server ranked
// them, the first on top: its place on a bar coloured for the first three,
// its name, its trophies and a button to look the clan up. The rows keep the
// ids of the clans they were loaded with (clan_lists): a look-up asks for
// the clan with the row's id, or for nothing (logged) when the list has
// lost it.
class ViewAllianceRanking : public ClanList {
public:
    static constexpr float kCellWidth = 900;
    static constexpr float kCellHeight = 90;

    static ViewAllianceRanking* create(float width, float height);
    ViewAllianceRanking() : ClanList(engine::Size(kCellWidth, kCellHeight)) {}
    using ClanList::init;
    bool init(float width, float height);

    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override;

    // The clans as the clan state holds them now.
    void refresh();
    // A look-up button: the member list emptied and the clan's data asked for.
    void lookUp(engine::Ref* sender);

    // Does nothing (init runs it); out to the left edge, shrinking. Nothing runs the second.
    void showFX(engine::Vec2 target);
    void closeFX();

    // The look-up button of each row.
    std::vector<engine::WeakPtr<UIButton>>& lookUpButtons = rowButtons;

private:
    void addRow(UIForm& form, const fort::Clan& clan, std::size_t row);
};
