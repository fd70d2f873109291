#pragma once

#include <vector>

#include "screens/clan/ClanList.h"

class UIForm;

namespace fort {
struct ChatInfo;
}

// The clan chat's lines: line 0 of the clan state's chat (where the
// player's own new lines go) at the bottom, in sight after every reload;
// each with the writer's level and name over the line, and on a troop
// request the support button that opens the troop-support panel.
class ViewChat : public ClanList {
public:
    static constexpr float kCellWidth = 900;
    static constexpr float kCellHeight = 90;

    static ViewChat* create(float width, float height);
    ViewChat() : ClanList(engine::Size(kCellWidth, kCellHeight)) {}
    using ClanList::init;
    bool init(float width, float height);

    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override;

    // The lines as the clan state holds them now, the newest in sight.
    void refresh();
    // A support button: the troop-support panel, whatever the row.
    void addSoldier(engine::Ref* sender);

    // Nothing runs them: does nothing; out to the left edge, shrinking.
    void showFX(engine::Vec2 target);
    void closeFX();

    // The support button of each troop-request row.
    std::vector<engine::WeakPtr<UIButton>>& supportButtons = rowButtons;

private:
    void addRow(UIForm& form, const fort::ChatInfo& line, std::size_t row);
};
