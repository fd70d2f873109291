#pragma once

#include <vector>

#include "engine/base/WeakPtr.h"
#include "engine/gui/TableView.h"
#include "screens/battle/TroopBarRules.h"
#include "shell/DialogList.h"

class UIForm;
class UIImage;
class UIImgBMFont;

// The strip of unit cards along the bottom of the battle screen. In a raid
// or a campaign stage it lists the army still to deploy, one card per kind
// with its count; a tap chooses the kind the next touch on the map deploys,
// and after each deploy a used-up choice moves to the first kind with units
// left. In a defence stage it lists the stage's attackers and takes no taps.
class ViewFight : public DialogList, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr float kCellWidth = 108;
    static constexpr float kCellHeight = 100;

    static ViewFight* create(float width, float height);
    using DialogList::init;
    bool init(float width, float height);

    engine::ScrollView* scrollView() const override { return tableView.get(); }
    std::size_t cellCount(engine::TableView& table) override;
    engine::Size cellSize(engine::TableView& table, std::size_t index) override;
    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override;
    void cellTouched(engine::TableView& table, engine::TableViewCell& cell) override;
    void cellWillRecycle(engine::TableView& table, engine::TableViewCell& cell) override;

    // After a deploy: the choice, counts and grey cards redrawn.
    void refresh();
    // What a tap on the card of that row does.
    void selectRow(int row);

    // Nothing calls these. The list slides in from the window's right edge
    // to the target, growing from half size, or out to that edge, shrinking
    // to half size; usePlayer does nothing.
    void showFX(engine::Vec2 target);
    void closeFX();
    void usePlayer() {}

    std::vector<int> rows;
    // Per row, the count text and the highlight of its cell while it is built.
    std::vector<engine::WeakPtr<UIImgBMFont>> countLabels;
    std::vector<engine::WeakPtr<UIImage>> highlights;
    engine::WeakPtr<engine::TableView> tableView;
    int selIndex = troop_bar::kNone;

private:
    void addDefenceCard(UIForm& form, std::size_t row);
    void addArmyCard(UIForm& form, std::size_t row);

    bool m_defence = false;
    troop_bar::DefenceRows m_stage;
};
