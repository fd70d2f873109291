/*
 * Shows the shop's category buttons and hands over to the window of the chosen category. init
 * makes the buttons, then the badges that are placed by them, and slides the form in. Each button
 * has its own small callback, and all of them end in choose, which switches windows and then, for
 * the categories with a badge, does the tutorial, flag and HUD work. The "new" flags live in the
 * player state and in the device's store, and choose clears both. The close button slides the form
 * out first, while a choice hides it at once.
 */
#include "screens/base/TypeShop.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/KeyValueStore.h"
#include "fort/guide/GuideMgr.h"
#include "fort/state/LogicInfo.h"
#include "lumen/font/SceneFonts.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/base/ScreenKit.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "ui/UIImage.h"
#include "ui/UIImgFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using base_screens::at;
using base_screens::frameOf;

// Used for placing and centring when the panel could not be made.
constexpr float kPanelHeight = 640;
// The stored copies of the "new" flags of categories 2, 3 and 4.
constexpr const char* kTipKeys[] = {"shopTips1", "shopTips2", "shopTips3"};

// The tutorial moves on when the category it points at is chosen.
void moveTutorial(int category) {
    namespace opening = fort::guide_steps::opening;
    namespace heroes = fort::guide_steps::heroes;
    namespace resources = fort::guide_steps::resources;
    namespace closing = fort::guide_steps::closing;
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    switch (category) {
        // This category serves two points of the tutorial, the barracks and the hero tower. Each
        // pair holds the step at the category and the step at the cell that follows it.
        case 2:
            guide.advance({{opening::kBarracksBuild.category, opening::kBarracksBuild.cell},
                           {heroes::kTowerBuild.category, heroes::kTowerBuild.cell}});
            break;
        case 3:
            guide.advance({{resources::kGoldMineBuild.category, resources::kGoldMineBuild.cell},
                           {resources::kGoldStorageBuild.category, resources::kGoldStorageBuild.cell},
                           {resources::kGrainFieldBuild.category, resources::kGrainFieldBuild.cell},
                           {resources::kGrainStorageBuild.category, resources::kGrainStorageBuild.cell},
                           {closing::kWorkerHutBuild.category, closing::kWorkerHutBuild.cell}});
            break;
        case 4:
            guide.advance({{closing::kCannonBuild.category, closing::kCannonBuild.cell}});
            break;
        default:
            break;
    }
}

// The HUD's shop badge counts the categories anew.
void recountHudBadge() {
    // Without a host or its HUD there is no badge to update, and the call does nothing.
    if (GameWorld* const world = base_screens::host(); world && world->mainUI) {
        world->mainUI->countShopNums();
    }
}

// Also the bounds check for the flags and their keys: both are indexed by category - 2, so only 2
// to 4 may reach them.
bool hasBadgeFlag(int category) {
    return category >= 2 && category <= 4;
}

}  // namespace

TypeShop* TypeShop::create() {
    return engine::createInitialized<TypeShop>();
}

bool TypeShop::init() {
    if (!UIForm::init()) {
        return false;
    }
    m_panel = at(addThreeImage2(frameOf("ui_main_back_big"), kPanelWidth, engine::Rect(34, 0, 1, 640), 0), 0, 0);
    const float panelHeight = m_panel ? static_cast<float>(m_panel->getHeight()) : kPanelHeight;
    if (UIImage* const back = addImage(frameOf("ui_main_back_title"), 0)) {
        back->setPosition(-7, panelHeight - static_cast<float>(back->getHeight()) - 10);
    }
    if (UIImage* const title = addImage(frameOf("ui_shop_title"), 0)) {
        title->setPosition(static_cast<float>((kPanelWidth - title->getWidth()) / 2),
                           panelHeight - static_cast<float>(title->getHeight()) - 10);
    }
    at(addButton(frameOf("ui_btn_close"), this, &TypeShop::menuCloseCallback, 0), 845, 540);
    using Callback = void (TypeShop::*)(engine::Ref*);
    // The callbacks receive only the sender, not a category number, so each button needs a
    // function of its own. The order here must be that of the categories.
    const Callback callbacks[kCategories] = {
        &TypeShop::menuShopCallback1, &TypeShop::menuShopCallback2, &TypeShop::menuShopCallback3,
        &TypeShop::menuShopCallback4, &TypeShop::menuShopCallback5, &TypeShop::menuShopCallback6,
    };
    for (int i = 0; i < kCategories; ++i) {
        UIButton* const button = addButton(frameOf(lumen::formatText("ui_shop_img_%03d", i + 1)), this, callbacks[i], 0);
        // Fills column by column, two buttons to each. The integer division picks the column and
        // the remainder the row: i = 3 gives x 325 and y 20. A button that could not be made is
        // still pushed as null, which keeps index and category in step.
        categoryButtons.push_back(at(button, static_cast<float>(i / 2 * 320 + 5), i % 2 == 0 ? 290.0f : 20.0f));
    }
    // Runs after the button loop, since addBadge takes its place from the finished button.
    for (int category = 2; category <= 4; ++category) {
        addBadge(category);
    }
    showFX(base_screens::centredOrigin(kPanelWidth, panelHeight));
    setMe_ModalForm();
    return true;
}

void TypeShop::addBadge(int category) {
    const fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    const int count = state.showNums(category);
    UIButton* const button = categoryButtons[static_cast<std::size_t>(category - 1)];
    // All three are needed: the flag still set, something left to build, and a button to sit on.
    // The index is in range because init asks only for categories 2 to 4.
    if (!state.m_shopTips[static_cast<std::size_t>(category - 2)] || count <= 0 || !button) {
        return;
    }
    UIImage* const badge = addImage(frameOf("ui_shop_tips"), 10);
    if (!badge) {
        return;
    }
    const engine::Vec2 corner = button->position();
    const engine::Size size = button->contentSize();
    // Sets the badge inside the button's top right corner, 8 from the right and 6 from the top. A
    // button at x 5, 300 wide, with a badge 40 wide gives 257.
    const float x = corner.x + size.width - static_cast<float>(badge->getWidth()) - 8;
    const float y = corner.y + size.height - static_cast<float>(badge->getHeight()) - 6;
    badge->setPosition(x, y);
    UIImgFont* const number = addImgFont(lumen::kSceneNormalFont, 30, 100, 1, 10, UIImgFont::kNoCentring);
    if (at(number, x - 8, y + 28)) {
        number->setString(lumen::formatText("%d", count));
    }
}

void TypeShop::menuCloseCallback(engine::Ref*) { closeFX(); }
void TypeShop::menuShopCallback1(engine::Ref*) { choose(1); }
void TypeShop::menuShopCallback2(engine::Ref*) { choose(2); }
void TypeShop::menuShopCallback3(engine::Ref*) { choose(3); }
void TypeShop::menuShopCallback4(engine::Ref*) { choose(4); }
void TypeShop::menuShopCallback5(engine::Ref*) { choose(5); }
void TypeShop::menuShopCallback6(engine::Ref*) { choose(6); }

// Switches the windows first and does the bookkeeping afterwards. Without a host no window opens,
// but the flag is still cleared.
void TypeShop::choose(int category) {
    const engine::RefPtr<TypeShop> keep(this);  // the host removes this form
    // The window first, so the sheet the two share stays loaded.
    if (GameWorld* const world = base_screens::host()) {
        world->showShop(category);
        world->hideTypeShop();
    }
    // Categories 1, 5 and 6 have no flag and no tutorial step, and their index would fall outside
    // the flag array.
    if (!hasBadgeFlag(category)) {
        return;
    }
    moveTutorial(category);
    // Category 3 clears m_shopTips[1] here and "shopTips2" in the store below, so the badge stays
    // away in this session and after a restart.
    fort::LogicInfo::getSingleton().m_shopTips[static_cast<std::size_t>(category - 2)] = false;
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.setBool(kTipKeys[category - 2], false);
    store.flush();
    // Last, so that the HUD counts with the flag already cleared.
    recountHudBadge();
}

void TypeShop::showFX(engine::Vec2 target) {
    // Starts one window width to the right at the target's own height, so the form moves only
    // sideways.
    dialog_slide::slideIn(*this, engine::Vec2(base_screens::windowSize().width, target.y), target);
}

void TypeShop::closeFX() {
    // The form is hidden in the callback given to the slide, not here, since it has to exist while
    // it moves.
    dialog_slide::slideOut(*this, engine::Vec2(base_screens::windowSize().width, position().y), [this] { close(); });
}

void TypeShop::close() {
    if (GameWorld* const world = base_screens::host()) {
        world->hideTypeShop();
    }
}
