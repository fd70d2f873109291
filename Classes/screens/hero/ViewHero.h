#pragma once

#include "screens/hero/CardStrip.h"

// The battle slots drawn as seven hero towers, each with the small portrait
// of the card standing in it. Nothing in the game makes this list. Its rows
// are always seven: the bag ids of the first seven own hero cards, 0 where
// there are fewer.
class ViewHero : public CardStrip {
public:
    static constexpr float kPlaceDy = 100;
    static constexpr std::size_t kRows = 7;

    static ViewHero* create(float width, float height);
    using DialogList::init;
    bool init(float width, float height);

    void cellTouched(engine::TableView& table, engine::TableViewCell& cell) override;
    // Takes the card of slot 1 out of its slot here only: no request, the
    // slot's card id kept. Nothing binds it to a button.
    void addHero(engine::Ref* sender);

protected:
    std::vector<int> currentRows() const override;
    FormId owner() const override { return FormId::HeroUI2; }
    void fillCell(UIForm& form, std::size_t row, const fort::BagItemInfo* card) override;
    engine::Size stripCellSize() const override { return engine::Size(200, 300); }
    bool delegatesTouches() const override { return true; }
};
