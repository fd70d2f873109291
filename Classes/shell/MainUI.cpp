// The home HUD: creation, layout and its own buttons. Places are in window
// coordinates from the corners: x from the left or as W - offset, y as
// H - the widget's height - offset.

#include "shell/MainUI.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Create.h"
#include "engine/director/Director.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Node.h"
#include "engine/sprites/Sprite.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/image/ImgMgr.h"
#include "shell/GameWorld.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIImgFont.h"
#include "ui/UIThreeImage2.h"

namespace {

constexpr int kLeft = lumen::MapFont2::kAlignLeft;
constexpr int kCentre = lumen::MapFont2::kAlignCenter;
constexpr int kRight = lumen::MapFont2::kAlignRight;
// Each rectangle belongs to one kind of picture: kBackCap to the dark back plates, kBarCap to the
// coloured bars, kGlossCap to the light strip over them. The trophy plate passes its own.
const engine::Rect kBackCap(18, 0, 1, 35);
const engine::Rect kBarCap(14, 0, 1, 31);
const engine::Rect kGlossCap(9, 0, 1, 16);

engine::SpriteFrame* frame(const char* name) {
    return lumen::ImgMgr::getSingleton().getFrame(name);
}

float windowWidth() {
    // Cuts the width to a whole number, so places counted from the right edge stay whole too:
    // 1136.5 becomes 1136.
    return static_cast<float>(static_cast<int>(engine::Director::instance().visibleSize().width));
}

float windowHeight() {
    return static_cast<float>(static_cast<int>(engine::Director::instance().visibleSize().height));
}

// A missing widget counts as zero high, so the layout carries on without it.
float heightOf(const UIThreeImage2* bar) {
    return bar ? static_cast<float>(bar->getHeight()) : 0.0f;
}

float heightOf(const UIButton* button) {
    return button ? button->contentSize().height : 0.0f;
}

float widthOf(const UIButton* button) {
    return button ? button->contentSize().width : 0.0f;
}

// Reads the place of a widget that others are hung on. A missing one reads as 0, so whatever hangs
// on it moves towards the window's corner instead of failing.
float xOf(const engine::Node* node) {
    return node ? node->position().x : 0.0f;
}

float yOf(const engine::Node* node) {
    return node ? node->position().y : 0.0f;
}

void place(engine::Node* node, float x, float y) {
    if (node) {
        node->setPosition(x, y);
    }
}

namespace steps = fort::guide_steps;

fort::GuideMgr& tutorial() {
    return fort::GuideMgr::getSingleton();
}

}  // namespace

MainUI* MainUI::create() {
    return engine::createInitialized<MainUI>();
}

MainUI::MainUI() = default;

MainUI::~MainUI() {
    // Only the notification listener is released here; the selection listener goes in onExit.
    fort::NotifyListenerMgr::getSingleton().removeListener(this);
}

void MainUI::onExit() {
    // Off the stage the HUD hears no selections: the map scene holds its
    // listeners unowned.
    if (m_listening) {
        fort::PlayerScene::getSingleton().removeSelectBuildingListener(this);
        m_listening = false;
    }
    UIForm::onExit();
}

bool MainUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    fort::NotifyListenerMgr::getSingleton().addListener(this);
    fort::PlayerScene::getSingleton().addSelectBuildingListener(this);
    // Tells onExit that the map scene holds this HUD and has to let go of it once.
    m_listening = true;

    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    fort::SoundMgr& sound = fort::SoundMgr::getSingleton();
    // A stored 0 means music on; another value only clears the flag. The effects key below works
    // the same way, but its 0 leaves the flag as it is.
    if (store.getInteger(fort::SoundMgr::kMusicKey) == 0) {
        sound.playBackgroundMusic(fort::SoundMgr::kHomeMusic);
    } else {
        sound.musicOn = false;
    }
    if (store.getInteger(fort::SoundMgr::kEffectKey) != 0) {
        sound.effectsOn = false;
    }
    engine::AudioEngine::instance().setBackgroundMusicVolume(1.0f);

    // The builders run before initInfo, countActivityNums and setNotice, so that the labels and
    // badges exist when numbers and notices arrive.
    buildTopLeft();
    buildTopRight();
    buildButtons();
    buildContextBar();
    buildCaptionsAndNumbers();
    buildLevelUpAndNotices();

    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    state.m_shopTips[0] = store.getBool("shopTips1");
    state.m_shopTips[1] = store.getBool("shopTips2");
    state.m_shopTips[2] = store.getBool("shopTips3");

    // The shield time needs a tick once a second, while MutUpdate is scheduled with no interval of
    // its own. delayInit runs a single time, one second from now.
    schedule("MainUI::MutUpdate", [this](float dt) { MutUpdate(dt); });
    schedule("MainUI::setProtectTimeStr", [this](float dt) { setProtectTimeStr(dt); }, 1.0f);
    scheduleOnce("MainUI::delayInit", [this](float dt) { delayInit(dt); }, 1.0f);

    initInfo();
    countActivityNums();
    guide();
    if (!state.m_notices.empty()) {
        // The index lives in the shared state, so a HUD opened later goes on with the next notice.
        // It may have run past the end or the list may have shrunk: with 3 notices, an index of 3
        // starts again at 0.
        if (state.m_noticeIndex >= static_cast<int>(state.m_notices.size()) || state.m_noticeIndex < 0) {
            state.m_noticeIndex = 0;
        }
        // Keeps the seconds until the next notice, as setNotice returns them.
        state.m_noticeTimer = setNotice(state.m_notices[static_cast<std::size_t>(state.m_noticeIndex)].info);
        ++state.m_noticeIndex;
    }
    return true;
}

// ----- builders ------------------------------------------------------------------------

UIThreeImage2* MainUI::bar(const char* frameName, int width, const engine::Rect& cap, float x, float yFromTop) {
    UIThreeImage2* const made = addThreeImage2(frame(frameName), width, cap, 0);
    // yFromTop is the gap between the window's top and the bar's top edge: in a window 640 high, a
    // bar 35 high with a gap of 39 lands at y = 640 - 35 - 39 = 566.
    place(made, x, windowHeight() - heightOf(made) - yFromTop);
    return made;
}

UIButton* MainUI::button(const char* frameName, void (MainUI::*callback)(engine::Ref*)) {
    return addButton(frame(frameName), this, callback, 0);
}

UIImgBMFont* MainUI::text(int size, int width, int alignment, float x, float y, const std::string& initial) {
    // Unlike bar, y is taken as given, with no height subtracted, so callers write H - offset
    // themselves. Labels whose text comes later leave the initial string empty.
    UIImgBMFont* const made = addImgBMFont(initial, size, width, alignment, 1);
    if (made) {
        if (!initial.empty()) {
            made->setString(initial);
        }
        made->setPosition(x, y);
    }
    return made;
}

void MainUI::badge(UIImage*& picture, UIImgFont*& number, int numberSize) {
    // Fills both of the caller's pointers and leaves the pair hidden until there is a count to
    // show. Either can be null without the other, and placing them is left to the caller.
    picture = addImage(frame("ui_main_shoptips"), 10);
    if (picture) {
        picture->setVisible(false);
    }
    number = addImgFont("scene_normal", numberSize, 100, kCentre, 10, UIImgFont::kNoCentring);
    if (number) {
        number->setVisible(false);
    }
}

void MainUI::buildTopLeft() {
    const float H = windowHeight();
    // Plate, bar and gloss are added from back to front and nest inside each other: the plate
    // spans x 50 to 238, the bar 57 to 237 and the gloss 67 to 232.
    bar("ui_main_back_pro", 188, kBackCap, 50, 39);
    expBar = bar("ui_main_img_pro_blue", 180, kBarCap, 57, 41);
    bar("ui_main_img_pro_light", 165, kGlossCap, 67, 43);
    nameLabel = text(24, 300, kLeft, 80, H - 40);
    UIImage* const star = addImage(frame("ui_main_img_exp"), 0);
    place(star, 10, yOf(expBar) - 12);
    levelLabel = text(20, 80, kCentre, 3, yOf(expBar) + 12);
    // Right-aligned in a box 200 wide from x = 57 - 40 = 17, so the text ends at 217, short of the
    // bar's end at 237.
    expLabel = text(18, 200, kRight, xOf(expBar) - 40, yOf(expBar) + 6);
}

void MainUI::buildTopRight() {
    const float W = windowWidth();
    const float H = windowHeight();
    activityButton = button("ui_main_activity", &MainUI::menuActivityCallback);
    // Needs the button's width to keep a gap of 10 on the right: 90 wide in a window of 1136 gives
    // x = 1036. The 140 counts from the bottom.
    place(activityButton, W - widthOf(activityButton) - 10, 140);
    badge(activityBadge, activityBadgeNumber, 24);
    if (activityBadge) {
        activityBadge->setScale(0.8f);
    }
    // Button, badge and number are placed in this order because each one reads the place of the
    // one before.
    place(activityBadge, xOf(activityButton) + 30, yOf(activityButton) + 40);
    // The number is centred in a box 100 wide, so starting 30 to the left puts its middle 20 right
    // of the badge's x. The full-size badges use 25, which is 20 at this badge's scale of 0.8.
    place(activityBadgeNumber, xOf(activityBadge) - 30, yOf(activityBadge) + 7);
    lotteryButton = button("ui_main_btn_lottery", &MainUI::menuLotteryCallback);
    place(lotteryButton, W - widthOf(lotteryButton) - 10, 220);

    UIThreeImage2* const workerBack = bar("ui_main_back_pro", 170, kBackCap, 300, 39);
    UIImage* const workerIcon = addImage(frame("ui_main_icon_worker"), 0);
    place(workerIcon, xOf(workerBack) - 10, yOf(workerBack) - 5);
    workerGetButton = button("ui_btn_get", &MainUI::addWorkCallBack);
    place(workerGetButton, 430, H - heightOf(workerGetButton) - 35);

    UIThreeImage2* const shieldBack = bar("ui_main_back_pro", 200, kBackCap, W - 474, 39);
    UIImage* const shieldIcon = addImage(frame("ui_main_icon_protect"), 0);
    place(shieldIcon, xOf(shieldBack) - 5, yOf(shieldBack) - 5);
    shieldGetButton = button("ui_btn_get", &MainUI::addProtectCallBack);
    place(shieldGetButton, W - 313, H - heightOf(shieldGetButton) - 35);

    // Same nesting as the experience bar, counted from the right edge: plate from W - 245 to W -
    // 7, bar from W - 243 to W - 13, gloss from W - 237 to W - 22. The oil set below repeats it 61
    // lower.
    bar("ui_main_back_pro", 238, kBackCap, W - 238 - 7, 39);
    goldBar = bar("ui_main_img_pro_yellow", 230, kBarCap, W - 243, 41);
    bar("ui_main_img_pro_light", 215, kGlossCap, W - 237, 43);
    bar("ui_main_back_pro", 238, kBackCap, W - 238 - 7, 100);
    oilBar = bar("ui_main_img_pro_red", 230, kBarCap, W - 243, 102);
    bar("ui_main_img_pro_light", 215, kGlossCap, W - 237, 104);
    bar("ui_main_back_cuppro", 200, engine::Rect(17, 0, 1, 39), 10, 97);
    UIImage* const cup = addImage(frame("ui_cup"), 0);
    // Tested here as well as in place, since the scale and the height are taken from the picture
    // directly.
    if (cup) {
        cup->setScale(0.7f);
        place(cup, 15, H - static_cast<float>(cup->getHeight()) - 60);
    }
    bar("ui_main_back_pro", 200, kBackCap, W - 200 - 10, 159);
    gemGetButton = button("ui_btn_get", &MainUI::addGemCallBack);
    // Sits at the left end of the gem plate, which also starts at W - 210; the worker and shield
    // buttons lie towards the right of theirs.
    place(gemGetButton, W - 210, H - heightOf(gemGetButton) - 155);
}

void MainUI::buildButtons() {
    const float W = windowWidth();
    const float H = windowHeight();
    shopButton = button("ui_main_shop", &MainUI::menuShopCallback);
    place(shopButton, W - widthOf(shopButton) - 10, 10);
    badge(shopBadge, shopBadgeNumber, 30);
    place(shopBadge, xOf(shopButton) + 70, yOf(shopButton) + 80);
    place(shopBadgeNumber, xOf(shopBadge) - 25, yOf(shopBadge) + 13);
    // The way into the clan chat, in the left column between the ranking and
    // the task buttons: along the bottom the building's context bar, centred,
    // would cover it (or the settings button, 150 points from the edge).
    chatButton = button("ui_main_btn_chat", &MainUI::menuChatCallback);
    // Counts from the bottom, while the task button counts from the top. At a height of 640 the
    // column stands at 140, 255 and 370, evenly 115 apart; in a taller window only the gap above
    // the chat button grows.
    place(chatButton, 10, 255);
    taskButton = button("ui_main_taskbtn", &MainUI::openAchievementUI);
    place(taskButton, 10, H - 270);
    badge(taskBadge, taskBadgeNumber, 30);
    place(taskBadge, xOf(taskButton) + 20, yOf(taskButton) + 60);
    place(taskBadgeNumber, xOf(taskBadge) - 25, yOf(taskBadge) + 13);
    rankingButton = button("ui_main_achievement", &MainUI::openRankingUI);
    place(rankingButton, 10, 140);
    settingButton = button("ui_main_setting", &MainUI::openSettingUI);
    place(settingButton, W - 220, 10);
    // The plate for the souls, the lowest of the right-hand column at 39, 100, 159 and 219 from
    // the top. It has to be added before the icon that lies on it.
    bar("ui_main_back_pro", 200, kBackCap, W - 200 - 10, 219);
    goldIcon = addImage(frame("ui_icon_money"), 0);
    // The money icons are placed by H - offset without subtracting their height, so these offsets
    // run to the lower edge of the icon, not the upper.
    place(goldIcon, W - 69, H - 89);
    oilIcon = addImage(frame("ui_icon_oil"), 0);
    place(oilIcon, W - 69, H - 149);
    gemIcon = addImage(frame("ui_icon_gem"), 0);
    place(gemIcon, W - 69, H - 203);
    soulIcon = addImage(frame("ui_main_img_hun"), 0);
    if (soulIcon) {
        soulIcon->setScale(0.8f);
    }
    place(soulIcon, W - 219, H - 263);
    // The centred box of 300 has its middle at W - 370, close to the middle of the shield plate at
    // W - 374.
    shieldLabel = text(17, 300, kCentre, W - 520, H - 65);
    attackButton = button("ui_main_attack", &MainUI::menuAttackCallback);
    place(attackButton, 10, 10);
}

void MainUI::buildCaptionsAndNumbers() {
    const float W = windowWidth();
    const float H = windowHeight();
    // The captions never change, so their pointers are not kept. Each capacity number starts 90 to
    // the right of its caption on the same line, with the amount held 30 below.
    text(24, 200, kLeft, W - 264, H - 42, "最大值:");
    text(24, 200, kLeft, W - 264, H - 103, "最大值:");
    goldCapacityLabel = text(24, 300, kLeft, W - 174, H - 42);
    goldLabel = text(24, 300, kLeft, W - 224, H - 72);
    oilCapacityLabel = text(24, 300, kLeft, W - 174, H - 103);
    oilLabel = text(24, 300, kLeft, W - 224, H - 133);
    // Right-aligned, so the digits grow to the left: the box ends at W - 375 + 300 = W - 75, just
    // before the gem icon at W - 69.
    gemLabel = text(24, 300, kRight, W - 375, H - 191);
    soulLabel = text(24, 300, kRight, W - 375, H - 251);
    workerLabel = text(24, 300, kLeft, 365, H - 72);
    // The box starts outside the window so that its right end falls at 195, inside the trophy
    // plate that ends at 210.
    cupLabel = text(24, 200, kRight, -5, H - 133);
    text(16, 300, kLeft, 360, H - 34, "工人数量");
    text(16, 300, kLeft, W - 400, H - 34, "免战牌");
}

void MainUI::buildLevelUpAndNotices() {
    const float W = windowWidth();
    const float H = windowHeight();
    // Created hidden and without a place; only its existence is settled here.
    levelUpPicture = addImage(frame("ui_main_level"), 0);
    if (levelUpPicture) {
        levelUpPicture->setVisible(false);
    }
    // Holds the band and its text together. The box itself is not moved, so its children still use
    // window coordinates.
    m_noticeBox = engine::Node::create();
    addChild(m_noticeBox);
    noticeBand = lumen::ImgMgr::getSingleton().loadImg("black");
    if (noticeBand) {
        const float w = noticeBand->contentSize().width;
        noticeBand->setOpacity(100);
        // Stretches a picture 64 wide to W - 500: at 1136 the factor is 636 / 64, about 9.9.
        noticeBand->setScaleX((W - 500) / 64);
        noticeBand->setScaleY(0.5f);
        // The cast applies to W - w before the division, so the half is dropped and x stays whole:
        // (1136 - 64) / 2 + 20 = 556. w is the width before scaling.
        noticeBand->setPosition(static_cast<float>(static_cast<int>(W - w) / 2 + 20), H - 117);
        noticeBand->setVisible(false);
        m_noticeBox->addChild(noticeBand);
    }
    // The box is 10000 wide so that a long notice stays on one line while it scrolls.
    noticeLabel = addImgBMFont(m_noticeBox, "", 30, 10000, kLeft, 0);
    if (noticeLabel) {
        noticeLabel->setPosition(xOf(noticeBand) + 224, yOf(noticeBand) - 18);
        noticeLabel->setVisible(false);
    }
}

// ----- the HUD's buttons ------------------------------------------------------------------

void MainUI::menuAttackCallback(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::showAttackUI);
    // One button serves three places in the tutorial. Each pair holds the step that waits for this
    // press and the step that follows it.
    tutorial().advance({{steps::campaign::kFirstStage.attack, steps::campaign::kFirstStage.campaign},
                        {steps::campaign::kSecondStage.attack, steps::campaign::kSecondStage.campaign},
                        {steps::raid::kAttack, steps::raid::kFind}});
}

void MainUI::menuShopCallback(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::showTypeShop);
    for (const steps::ShopBuild& build : steps::kShopBuilds) {
        // Stops at the first build that accepts the press. Going on could let a later entry
        // advance the tutorial a second time for the same press.
        if (tutorial().advance({{build.shop, build.category}})) {
            return;
        }
    }
}

void MainUI::menuChatCallback(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::showChatUI);
}

void MainUI::menuActivityCallback(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::showActivityUI);
}

void MainUI::menuLotteryCallback(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::showLotteryUI);
    // The screen is asked for first, then the tutorial moves from opening the draw to the first
    // draw.
    tutorial().advance({{steps::heroes::kDrawOpen, steps::heroes::kDrawFirst}});
}

void MainUI::openAchievementUI(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::showAchievementUI);
}

void MainUI::openRankingUI(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::showRankingUI);
}

void MainUI::openSettingUI(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::showSettingUI);
}

void MainUI::addWorkCallBack(engine::Ref*) {
    // The three get buttons go to showShop with a fixed number, 3 here, 6 for the shield and 1 for
    // gems, while the shop button opens showTypeShop.
    GameWorld::onCurrent(&GameWorld::showShop, 3);
    tutorial().advance({{steps::raid::kAttack, steps::raid::kFind}});
}

void MainUI::addProtectCallBack(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::showShop, 6);
}

void MainUI::addGemCallBack(engine::Ref*) {
    GameWorld::onCurrent(&GameWorld::showShop, 1);
    // Also counts as the press that leads the resources part of the tutorial from kGoldGems to
    // kGoldCell.
    tutorial().advance({{steps::resources::kGoldGems, steps::resources::kGoldCell}});
}
