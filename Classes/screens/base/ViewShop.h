#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/WeakPtr.h"
#include "engine/gui/TableView.h"
#include "screens/base/OncePerFrame.h"
#include "shell/DialogList.h"

class UIButton;
class UIForm;
class UIImgBMFont;

// The shop's catalogue: a horizontal list of one category's items laid over
// the shop window, one cell per item. Category 1 holds the six resource
// top-ups, category 6 the three shields (both paid in gems at once), the
// others buildings: a building row puts a new, unbought building on the map,
// where the build-confirm buttons buy it, and closes the shop. A building row
// shows its picture, name, build time, price in the money's colour, the count
// against the town hall's limit and, from "buildingInfo.plist", a description
// behind its info button.
class ViewShop : public DialogList, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr float kCellWidth = 260;
    static constexpr float kCellHeight = 380;

    // Null when init fails.
    static ViewShop* create(int category, float width, float height, const std::vector<int>& items);
    using DialogList::init;
    bool init(int category, float width, float height, const std::vector<int>& items);

    engine::ScrollView* scrollView() const override { return tableView.get(); }

    std::size_t cellCount(engine::TableView& table) override;
    engine::Size cellSize(engine::TableView& table, std::size_t index) override;
    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override;
    void cellWillRecycle(engine::TableView& table, engine::TableViewCell& cell) override;

    // The background button of every row: buy what the row offers.
    void menuBtn0Callback(engine::Ref* sender);
    // The info button shows the row's description; a tap on it hides it.
    void showInfo1(engine::Ref* sender);
    void showInfo2(engine::Ref* sender);
    // The top-up rows again, from the money as it is now.
    void updataShop1();

    // Slides the list in from the top edge, and out to the bottom.
    void showFX(engine::Vec2 target);
    void closeFX();

    // The row of a building code of this list (category x 100 + row + 1).
    int codeOf(std::size_t row) const { return category * 100 + static_cast<int>(row) + 1; }

    bool listReady = false;
    std::vector<int> itemIds;
    int category = 0;
    // Per row, while its cell exists.
    std::vector<engine::WeakPtr<UIButton>> bgButtons;
    std::vector<engine::WeakPtr<UIButton>> infoButtons;
    std::vector<engine::WeakPtr<UIButton>> descPanels;
    std::vector<engine::WeakPtr<UIImgBMFont>> descTexts;
    engine::WeakPtr<engine::TableView> tableView;

private:
    void fillTopUp(UIForm& form, std::size_t row, UIImgBMFont* name, UIImgBMFont* price);
    void fillShield(UIForm& form, std::size_t row, UIImgBMFont* name, UIImgBMFont* price);
    void fillBuilding(UIForm& form, std::size_t row, UIImgBMFont* name, UIImgBMFont* price);
    void addDescription(UIForm& form, std::size_t row, int id);
    void buyTopUp(std::size_t row);
    void buyShield(std::size_t row);
    void buyBuilding(std::size_t row);
    // The row a sender stands in, or the row count when none.
    static std::size_t rowOf(const std::vector<engine::WeakPtr<UIButton>>& buttons, const engine::Ref* sender);

    OncePerFrame m_press;  // a purchase acts once a frame
};
