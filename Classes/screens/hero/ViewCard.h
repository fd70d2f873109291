#pragma once

#include "screens/hero/CardStrip.h"

// The hero window's card strip: the own hero cards in card order, each with
// its colour's frame, portrait, the mark of a card in a battle slot and its
// level. A tap selects the card in the hero window (the older hero window,
// open alone, only logs it).
class ViewCard : public CardStrip {
public:
    static constexpr float kPlaceDy = -233;

    static ViewCard* create(float width, float height);
    using DialogList::init;
    bool init(float width, float height);

    void cellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

protected:
    std::vector<int> currentRows() const override { return heroCardRows(); }
    FormId owner() const override { return FormId::HeroUI2; }
    void fillCell(UIForm& form, std::size_t row, const fort::BagItemInfo* card) override;
};
