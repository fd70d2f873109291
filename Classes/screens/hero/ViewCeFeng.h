#pragma once

#include "fort/card/SlotStrip.h"
#include "screens/hero/CardStrip.h"

// The appointment strip: the own hero cards in card order, each portrait a
// button that drags the card's bag id onto a hero tower of the appointment
// window (or a slot of the older hero window). A card in a battle slot
// carries the mark; the slot requests redraw its cell.
class ViewCeFeng : public CardStrip, public fort::SlotStrip {
public:
    static constexpr float kPlaceDy = -233;

    static ViewCeFeng* create(float width, float height);
    using DialogList::init;
    bool init(float width, float height);

    void updata(int bagId) override { CardStrip::updata(bagId); }
    void cellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

protected:
    std::vector<int> currentRows() const override { return heroCardRows(); }
    // The appointment window, or the older hero window when it is open alone.
    FormId owner() const override;
    void fillCell(UIForm& form, std::size_t row, const fort::BagItemInfo* card) override;
    bool delegatesTouches() const override { return true; }
};
