#pragma once

#include "screens/clan/ClanList.h"

class UIForm;

namespace fort {
struct ClanMember;
}

// The clan window's member list: one row per member of the clan last asked
// for, the first the server sent on top, each with level, title, name,
// trophies and a button (carrying its row) to visit the member's base. The
// rows keep the ids of the members they were loaded with (clan_lists): a
// visit goes to the member with the row's id, or to nobody (logged) when the
// list has lost it.
class ViewAllianceMember : public ClanList {
public:
    static constexpr float kCellWidth = 630;
    static constexpr float kCellHeight = 90;

    static ViewAllianceMember* create(float width, float height);
    ViewAllianceMember() : ClanList(engine::Size(kCellWidth, kCellHeight)) {}
    using ClanList::init;
    bool init(float width, float height);

    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override;

    // The members as the clan state holds them now.
    void refresh();
    // A visit button: the scene-change splash, the member's base asked for,
    // the clan window closed.
    void visit(engine::Ref* sender);

    // In from the left edge after a pause; out to the right edge. Nothing runs them.
    void showFX(engine::Vec2 target);
    void closeFX();

private:
    void addRow(UIForm& form, const fort::ClanMember& member, std::size_t row);
};
