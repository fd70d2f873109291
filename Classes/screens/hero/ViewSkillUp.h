#pragma once

#include "screens/hero/CardStrip.h"

// The skill upgrade's material strip: the own cards that are not heroes,
// then the hero cards in no battle slot other than the card being upgraded.
// A tap chooses a card as material, or takes it out again; chosen cards are
// drawn dimmed. Every cell's button carries its card's bag id.
class ViewSkillUp : public CardStrip {
public:
    static constexpr float kPlaceDy = -160;

    static ViewSkillUp* create(float width, float height);
    using DialogList::init;
    bool init(float width, float height);

    // The button of every cell.
    void menuBtn0Callback(engine::Ref* sender);

protected:
    std::vector<int> currentRows() const override;
    FormId owner() const override { return FormId::SkillUpUI; }
    void fillCell(UIForm& form, std::size_t row, const fort::BagItemInfo* card) override;
};
