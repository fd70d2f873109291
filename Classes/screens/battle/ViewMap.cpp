/*
 * Builds the scrolling campaign map and turns taps on it into a stage fight. init() reads the
 * stars of the stages from MapMgr, lets campaign_rules decide which stages exist and are enabled,
 * and places buttons, stars and names on a form that serves as the scroll view's container.
 * selectStage() maps a tapped button back to its stage id, moves the shared marker and start
 * button there and stores the id in selectedStage. fightStage() acts on that stored id, so a
 * selection has to come first.
 */
#include "screens/battle/ViewMap.h"

#include <cstddef>
#include <iterator>
#include <string>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "fort/battle/MapMgr.h"
#include "fort/guide/GuideMgr.h"
#include "fort/state/LogicInfo.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/battle/BattleScreens.h"
#include "screens/battle/CampaignRules.h"
#include "screens/battle/MapUI.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "ui/UIButton.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"

namespace {

using battle_screens::at;
using battle_screens::frameOf;

constexpr const char* kNoStaminaQuestion =
    "没有体力无法进行讨伐，是否花费#00ffff5钻石#ffffff购买#00ffff1点#ffffff体力？";

// Index i holds the stars of stage id i + 1. A stage absent from the table gets -1, which keeps it
// apart from a stage present with 0 stars; logMissingStages relies on that sign.
std::vector<int> starsOfStages() {
    const fort::MapMgr& map = fort::MapMgr::getSingleton();
    std::vector<int> stars;
    for (int id = 1; id <= campaign_rules::kStages; ++id) {
        const fort::MapUIInfo* const stage = map.getNode(id);
        stars.push_back(stage ? stage->stars : -1);
    }
    return stars;
}

// One line for every stage the table lacks: "4 to 50", "7", "7, 9 to 12".
void logMissingStages(const std::vector<int>& stars) {
    std::string missing;
    for (std::size_t i = 0; i < stars.size();) {
        if (stars[i] >= 0) {
            ++i;
            continue;
        }
        // Extends a run of missing stages as far as it goes. Stars of {3, -1, -1, 2, -1} give "2
        // to 3, 5": the first run has i = 1 and last = 2, the second is a single stage.
        std::size_t last = i;
        while (last + 1 < stars.size() && stars[last + 1] < 0) {
            ++last;
        }
        missing += (missing.empty() ? "" : ", ") + std::to_string(i + 1);
        if (last > i) {
            missing += " to " + std::to_string(last + 1);
        }
        i = last + 1;
    }
    if (!missing.empty()) {
        engine::logWarning("campaign map: the campaign table has no stage %s; closed", missing.c_str());
    }
}

// The tutorial's stages, by their index on the map.
void advanceTutorial(std::size_t stageIndex) {
    namespace campaign = fort::guide_steps::campaign;
    const fort::guide_steps::Stage* const stages[] = {&campaign::kFirstStage, &campaign::kSecondStage};
    // The index counts from 0. Stages beyond the two listed leave the tutorial alone, and the
    // check keeps the array access in range.
    if (stageIndex < std::size(stages)) {
        fort::GuideMgr::getSingleton().advance({{stages[stageIndex]->stage, stages[stageIndex]->fight}});
    }
}

}  // namespace

ViewMap* ViewMap::create(float width, float height) {
    return engine::createInitialized<ViewMap>(width, height);
}

bool ViewMap::init(float width, float height) {
    if (!DialogList::init()) {
        return false;
    }
    engine::ScrollView* const view = engine::ScrollView::create(engine::Size(width, height));
    UIForm* const map = UIForm::create();
    if (!view || !map) {
        return false;
    }
    view->setDirection(engine::ScrollView::Direction::Horizontal);
    view->setScrollDelegate(this);
    addChild(view);
    m_scrollView = view;
    // Centred in the window, then moved down by 28.
    view->setPosition((battle_screens::windowWidth() - width) / 2, (battle_screens::windowHeight() - height) / 2 - 28);
    map->setAnchorPoint(engine::Vec2(0, 0));
    map->setPosition(0, 0);
    map->setContentSize(engine::Size(kMapWidth, kMapHeight));
    map->embeddedLayers.emplace_back(view);
    map->passThrough = true;
    if (GameWorld* const world = battle_screens::host()) {
        map->ownerForm = world->form(FormId::MapUI);
    }
    view->setContainer(map);
    at(map->addImage(frameOf("ui_map_back"), 0), 0, 0);
    const std::vector<int> stars = starsOfStages();
    logMissingStages(stars);
    const std::vector<campaign_rules::StageButton> buttons = campaign_rules::stageButtons(stars);
    // Sized before the loop because addStage writes its button by index into this vector. Entries
    // for stages that do not exist stay null.
    stageButtons.assign(buttons.size(), {});
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].exists) {
            addStage(*map, static_cast<int>(i) + 1);
            if (UIButton* const button = stageButtons[i].get()) {
                button->setEnabled(buttons[i].enabled);
            }
        }
    }
    // Marker and start button are created once at layer 10, while the stage buttons, stars and
    // names use layer 0. Both stay hidden until selectStage gives them a place.
    UIImage* const marker = map->addImage(frameOf("ui_map_img_fight"), 10);
    UIButton* const start = map->addButton(frameOf("ui_map_btn_fight"), this, &ViewMap::fightStage, 10);
    for (engine::Node* const node : {static_cast<engine::Node*>(marker), static_cast<engine::Node*>(start)}) {
        battle_screens::setShown(node, false);
    }
    fightMarker = marker;
    fightButton = start;
    return true;
}

// The id must have a record in the campaign table, since the record is read without a null check.
// init calls this just for entries marked as existing, and after stageButtons has its full size.
void ViewMap::addStage(UIForm& map, int stageId) {
    const fort::MapUIInfo* const stage = fort::MapMgr::getSingleton().getNode(stageId);
    const float bx = static_cast<float>(stage->x - 22);
    const float by = static_cast<float>(stage->y - 22);
    UIButton* const button = at(map.addButton(frameOf("ui_map_btn_canfight"), this, &ViewMap::selectStage, 0), bx, by);
    stageButtons[static_cast<std::size_t>(stageId - 1)] = button;
    // The middle star sits 10 higher than the outer two, which makes a shallow arc above the
    // button.
    const engine::Vec2 starPlaces[] = {{bx - 15, by + 40}, {bx + 10, by + 50}, {bx + 35, by + 40}};
    for (int k = 1; k <= 3; ++k) {
        if (UIImage* const star = at(map.addImage(frameOf("ui_map_img_star"), 0), starPlaces[k - 1].x,
                                     starPlaces[k - 1].y)) {
            // Earned stars keep their full colour and the others are darkened to half. With stars
            // = 2, k = 1 and 2 get 255 and k = 3 gets 128.
            const int shade = k <= stage->stars ? 255 : 128;
            star->setColor(shade, shade, shade);
        }
    }
    if (UIImgBMFont* const name =
            at(map.addImgBMFont("", 18, 200, lumen::MapFont2::kAlignCenter, 0), bx - 80, by + 75)) {
        name->setString(stage->name);
    }
}

// Finds the stage by comparing the sender with the stored buttons. The index starts at size(),
// meaning not found, so a null or unknown sender leaves stage null and the current selection
// unchanged.
void ViewMap::selectStage(engine::Ref* sender) {
    std::size_t index = stageButtons.size();
    for (std::size_t i = 0; i < stageButtons.size(); ++i) {
        if (stageButtons[i].get() == sender && sender) {
            index = i;
        }
    }
    const int stageId = static_cast<int>(index) + 1;
    const fort::MapUIInfo* const stage =
        index < stageButtons.size() ? fort::MapMgr::getSingleton().getNode(stageId) : nullptr;
    if (!stage) {
        return;
    }
    if (UIImage* const marker = fightMarker.get()) {
        // Centres the marker on the stage's point. The halving is done in integers, so a width of
        // 45 shifts it by 22.
        marker->setPosition(static_cast<float>(stage->x - marker->getWidth() / 2),
                            static_cast<float>(stage->y - marker->getHeight() / 2));
        marker->setVisible(true);
    }
    if (UIButton* const start = fightButton.get()) {
        const engine::Size size = start->contentSize();
        // Centred under the stage, with the button's top edge 25 below the stage's point: for y =
        // 300 and a height of 60 the button is placed at 215.
        start->setPosition(static_cast<float>(stage->x) - size.width / 2, static_cast<float>(stage->y) - 25 - size.height);
        start->setVisible(true);
    }
    selectedStage = stageId;
    // The award display belongs to another form, which may not be there; the selection holds
    // without it.
    if (GameWorld* const world = battle_screens::host(); world && world->mapUI) {
        world->mapUI->showAward(stageId);
    }
    advanceTutorial(index);
}

// Starts the selected stage. The checks run before anything changes on screen, so a player without
// stamina gets the purchase question and stays on the map with the selection kept. This method
// tests life but does not lower it.
void ViewMap::fightStage(engine::Ref*) {
    if (selectedStage == kNoStage) {
        return;
    }
    if (fort::MapMgr::getSingleton().life < 1) {
        MsgUI_break::show(MsgUI_break::kBuyStamina, kNoStaminaQuestion, nullptr, MsgUI_break::kRetryNone);
        return;
    }
    GameWorld* const world = battle_screens::host();
    // The scene-change splash goes up before the attack is requested, and the map and attack
    // windows are hidden after it. Without a host the attack is still requested.
    if (world) {
        world->showChgScene(0);
    }
    fort::LogicInfo::getSingleton().attackStage(selectedStage);
    if (world) {
        world->hideMapUI();
        world->hideAttackUI();
    }
}
