#pragma once

#include "screens/clan/ClanList.h"

class UIForm;

// The page lists of the older clan window: ten identical placeholder rows of
// a clan (name, join type, a hint, members, trophies). They differ in their
// place and in what a tap on a row does: on the join list it opens the clan
// information page 0.1 s later.
class ClanPageList : public ClanList {
public:
    static constexpr float kCellWidth = 900;
    static constexpr float kCellHeight = 70;
    static constexpr std::size_t kRows = 10;

    using ClanList::init;
    bool init(float width, float height);

    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override;

    // In from x = 140 minus the window's width; out to it. Nothing runs them.
    void showFX(engine::Vec2 target);
    void closeFX();

protected:
    explicit ClanPageList(float dy) : ClanList(engine::Size(kCellWidth, kCellHeight)), m_dy(dy) {}

private:
    void addRow(UIForm& form);

    const float m_dy;  // the table's place above the centre
};

class ViewJoinClan : public ClanPageList {
public:
    static ViewJoinClan* create(float width, float height);
    ViewJoinClan() : ClanPageList(-25) {}

    // Schedules close, once, 0.1 s later.
    void cellTouched(engine::TableView& table, engine::TableViewCell& cell) override;
    // The clan information page of the window, when it is still open.
    void close(float elapsed);
};

class ViewSearchClan : public ClanPageList {
public:
    static ViewSearchClan* create(float width, float height);
    ViewSearchClan() : ClanPageList(-70) {}
};

class ViewClanInfo : public ClanPageList {
public:
    static ViewClanInfo* create(float width, float height);
    ViewClanInfo() : ClanPageList(-70) {}
};
