#pragma once

#include <vector>

#include "engine/base/WeakPtr.h"
#include "engine/gui/TableView.h"
#include "screens/reward/EventRules.h"
#include "shell/DialogList.h"

class UIButton;
class UIForm;
class UIImage;

// One milestone list of the test-period event panel (the five below differ
// only in their values): a row per milestone, the first at the top, each
// offering its award once attained and every earlier one claimed. A claim
// button carries its milestone and claims it only while its row still
// offers it; the award is paid (gems; the honour list's hero cards come from
// the server), reported and counted, the rows and the panel's glows follow.
class ViewNeiceList : public DialogList, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    using DialogList::init;
    bool init(float width, float height);

    engine::ScrollView* scrollView() const override { return tableView.get(); }
    std::size_t cellCount(engine::TableView& table) override;
    engine::Size cellSize(engine::TableView& table, std::size_t index) override;
    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override;
    void cellWillRecycle(engine::TableView& table, engine::TableViewCell& cell) override;

    void getAward(engine::Ref* sender);
    // The facts the rows read: the game's now, with what the list took when built.
    event_rules::Facts facts() const;

    std::vector<int> rows;
    std::vector<engine::WeakPtr<UIButton>> claimButtons;
    std::vector<engine::WeakPtr<UIImage>> claimedMarks;
    engine::WeakPtr<engine::TableView> tableView;

protected:
    explicit ViewNeiceList(event_rules::List list) : m_list(list) {}
    // What the list takes once when it is built.
    virtual void fixFacts(event_rules::Facts& facts) const { (void)facts; }

private:
    void addRow(UIForm& form, int k);
    void addLabel(UIForm& form, int k, float rowHeight);
    void addAward(UIForm& form, int k, float rowHeight);
    void rebuildRows();

    event_rules::List m_list;
};

// Ten days of sign-in, each attained once the server's day count reaches it.
class ViewNeice_qd : public ViewNeiceList {
public:
    ViewNeice_qd() : ViewNeiceList(event_rules::List::SignIn) {}
    static ViewNeice_qd* create(float width, float height);
};

// The own town hall's levels 1 to 10.
class ViewNeice_js : public ViewNeiceList {
public:
    ViewNeice_js() : ViewNeiceList(event_rules::List::TownHall) {}
    static ViewNeice_js* create(float width, float height);
};

// 1, 3, 5 and 10 achievement kinds at three stars, counted when the list is built.
class ViewNeice_cj : public ViewNeiceList {
public:
    ViewNeice_cj() : ViewNeiceList(event_rules::List::Achievements) {}
    static ViewNeice_cj* create(float width, float height);
    bool init(float width, float height);
    int starNums = 0;

protected:
    void fixFacts(event_rules::Facts& facts) const override { facts.completeKinds = starNums; }
};

// Trophy milestones, each paying a hero card of the honour table.
class ViewNeice_ry : public ViewNeiceList {
public:
    ViewNeice_ry() : ViewNeiceList(event_rules::List::Honour) {}
    static ViewNeice_ry* create(float width, float height);
};

// The best own hero card's level, taken when the list is built.
class ViewNeice_wj : public ViewNeiceList {
public:
    ViewNeice_wj() : ViewNeiceList(event_rules::List::HeroLevel) {}
    static ViewNeice_wj* create(float width, float height);
    bool init(float width, float height);
    int maxLevel = 1;

protected:
    void fixFacts(event_rules::Facts& facts) const override { facts.heroLevel = maxLevel; }
};
