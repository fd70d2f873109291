#pragma once

#include <vector>

#include "engine/base/WeakPtr.h"
#include "engine/gui/TableView.h"
#include "screens/hero/HeroShopRules.h"
#include "shell/DialogList.h"

class UIButton;
class UIForm;

// The hero shop: a horizontal list of hero cards for sale, the ordinary
// catalogue (colours 1 and 2) or the elite one (3 and 4), each with its
// turning quality frame, portrait, price and name. Tapping the portrait buys
// the card after the message box's confirmation; the info button shows its
// base values in the hero info popup. The host makes it hidden beside the
// hero window, whose shop tab shows it.
class ViewHeroList : public DialogList, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr float kCellWidth = 220;
    static constexpr float kCellHeight = 360;

    static ViewHeroList* create(float width, float height);
    using DialogList::init;
    bool init(float width, float height);

    engine::ScrollView* scrollView() const override { return tableView.get(); }
    std::size_t cellCount(engine::TableView& table) override;
    engine::Size cellSize(engine::TableView& table, std::size_t index) override;
    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override;
    void cellWillRecycle(engine::TableView& table, engine::TableViewCell& cell) override;

    // The catalogues.
    void showPT();
    void showJY();
    // A row's info button and portrait.
    void showInfo(engine::Ref* sender);
    void buyHero(engine::Ref* sender);
    // Slides the table in from the left; out to the left (nothing runs it).
    void showFX(engine::Vec2 target);
    void closeFX();

    engine::WeakPtr<engine::TableView> tableView;
    std::vector<int> cardIds;  // the rows
    // Per row, while its cell exists: weak, so a recycled cell's button never
    // stands for another row.
    std::vector<engine::WeakPtr<UIButton>> infoButtons;
    std::vector<engine::WeakPtr<UIButton>> buyButtons;
    hero_shop_rules::Catalogue mode = hero_shop_rules::Catalogue::Ordinary;

private:
    void fill(hero_shop_rules::Catalogue which);
    void addPrice(UIForm& form, const fort::CardInfo& row);
    // The row of the sender among the buttons, or the row count.
    std::size_t rowOf(const std::vector<engine::WeakPtr<UIButton>>& buttons, const engine::Ref* sender) const;
};
