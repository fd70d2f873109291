#pragma once

#include <array>

#include "screens/clan/AllianceRules.h"
#include "screens/clan/ClanList.h"

class UIButton;
class UIForm;
class UIImage;

// The clan window's emblem picker: 15 columns, left to right, of two emblems
// each (column i holds emblems 2i above and 2i + 1 below), the chosen one
// marked. Choosing an emblem sets the window's clanflag.
class ViewFlag : public ClanList {
public:
    static constexpr int kColumns = alliance_rules::kEmblems / 2;
    static constexpr float kCellWidth = 165;
    static constexpr float kCellHeight = 390;

    static ViewFlag* create(float width, float height);
    ViewFlag() : ClanList(engine::Size(kCellWidth, kCellHeight)) {}
    using ClanList::init;
    bool init(float width, float height);

    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override;
    void cellWillRecycle(engine::TableView& table, engine::TableViewCell& cell) override;
    void cellTouched(engine::TableView& table, engine::TableViewCell& cell) override;

    // Reloads the columns (after `selected` was set from outside).
    void refresh();
    // An emblem pressed: it becomes the chosen one, on this picker and on
    // the clan window.
    void selectFlag(engine::Ref* sender);

    // In from the left edge after a pause; out to the right edge. Nothing runs them.
    void showFX(engine::Vec2 target);
    void closeFX();

    int selected = 0;  // the chosen emblem, 0 to 29
    // The emblem buttons and their marks of the columns built, by emblem.
    std::array<engine::WeakPtr<UIButton>, alliance_rules::kEmblems> flagButtons;
    std::array<engine::WeakPtr<UIImage>, alliance_rules::kEmblems> flagMarks;

private:
    void addEmblem(UIForm& form, int emblem, float y);
};
