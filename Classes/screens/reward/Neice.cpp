/*
 * Builds the event panel and moves between its tabs. init lays out the frame, the tab buttons, one
 * page node per tab and the growth-award button, and then calls showIndex, which hides everything
 * that belongs to a tab before it shows what belongs to the chosen one. The tab number ties the
 * parts together: it indexes kTabList, tabButtons and pages, and listIndexOfTab turns it into a
 * place in kPageLists. Glows are decided apart from the tab shown, by refreshFX, which runs at
 * init and again after a claim.
 */
#include "screens/reward/Neice.h"

#include <iterator>
#include <utility>

#include "engine/base/Create.h"
#include "engine/particles/ParticleEmitter.h"
#include "fort/net/HttpClient.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "lumen/atlas/MapFont2.h"
#include "screens/reward/EventFacts.h"
#include "screens/reward/EventRules.h"
#include "screens/reward/RewardKit.h"
#include "shell/DialogList.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using namespace reward_screens;

constexpr int kLeft = lumen::MapFont2::kAlignLeft;
constexpr int kCentre = lumen::MapFont2::kAlignCenter;
constexpr float kPanelWidth = 850;
constexpr float kPageX = 195;
constexpr float kBackY = 360;
constexpr const char* kEventDate = "活动时间：11月20日--11月29日";
constexpr const char* kGlowFile = "fx_btn.plist";
constexpr const char* kClaimSound = "levelup.wav";

struct Tab {
    const char* frame;
    void (Neice::*press)(engine::Ref*);
};

// The position in this table is the tab number, so the order must agree with the numbers passed by
// the show handlers, with the pages filled in addPages and with listIndexOfTab.
const Tab kTabList[Neice::kTabs] = {
    {"ui_neice_btn_qdsl", &Neice::showQDSL}, {"ui_neice_btn_sbzy", &Neice::showSBZY},
    {"ui_neice_btn_jsdr", &Neice::showJSDR}, {"ui_neice_btn_czdr", &Neice::showCZDR},
    {"ui_neice_btn_cjdr", &Neice::showCJDR}, {"ui_neice_btn_ryzz", &Neice::showRYZZ},
    {"ui_neice_btn_wjsj", &Neice::showWJSJ}, {"ui_neice_btn_xxhd", &Neice::showXXHD},
};

// The page list of each tab, by the host's list ids; none for tabs 1 and 3.
constexpr ListId kPageLists[] = {ListId::ViewNeice_qd, ListId::ViewNeice_js, ListId::ViewNeice_cj,
                                 ListId::ViewNeice_ry, ListId::ViewNeice_wj, ListId::ViewNeice_xx};

// Gives the place in kPageLists of a tab's list. Tab 4 gives 2, the cj list. Tabs 1 and 3 give -1,
// which equals no place, so showIndex then hides every list.
int listIndexOfTab(int tab) {
    switch (tab) {
        case 0: return 0;
        case 2: return 1;
        case 4: return 2;
        case 5: return 3;
        case 6: return 4;
        case 7: return 5;
        default: return -1;
    }
}

float heightOf(engine::SpriteFrame* frame) {
    return frame ? frame->originalSize().height : 0;
}

}  // namespace

Neice* Neice::create() {
    return engine::createInitialized<Neice>();
}

// The order matters. The award button must exist before showIndex(0), which hides it, or it would
// stay visible on the first tab. The glows hang on the tab buttons, so addTabs comes before
// addGlows, and refreshFX needs the emitters that addGlows stores.
bool Neice::init() {
    if (!UIForm::init()) {
        return false;
    }
    addFrame();
    addTabs();
    addPages();
    czAwardButton = at(addButton(frameOf("ui_neice_btn_get"), this, &Neice::getCZAward, 3), 370, 100);
    showIndex(0);
    addGlows();
    refreshFX();
    setMe_ModalForm();
    return true;
}

void Neice::addFrame() {
    engine::SpriteFrame* const back = frameOf("ui_neice_back");
    panel(*this, "ui_neice_back", static_cast<int>(kPanelWidth), engine::Rect(34, 0, 27, 610), 0, 0);
    // The height comes from the picture, and the panel's centring, the close button and the title
    // are all measured from it. A missing frame gives 0 instead of a null access.
    const float height = heightOf(back);
    setPosition(centredOrigin(kPanelWidth, height));
    if (UIButton* const closeButton = addButton(frameOf("ui_btn_close"), this, &Neice::menuCloseCallback, 2)) {
        const engine::Size size = closeButton->contentSize();
        // Kept 10 points from the right and top edges whatever the picture's size: a button 60
        // wide would stand at x 850 - 60 - 10 = 780.
        closeButton->setPosition(kPanelWidth - size.width - 10, height - size.height - 10);
    }
    if (UIImage* const title = image(*this, "ui_neice_title", 0, 0, 1)) {
        title->setPosition((kPanelWidth - sizeOf(title).width) / 2, height - sizeOf(title).height - 5);
    }
    image(*this, "ui_neice_back2", 180, 15, 1);
}

void Neice::addTabs() {
    for (int n = 0; n < kTabs; ++n) {
        // The buttons run downwards 61 points apart, from y 446 for tab 0 to 446 - 427 = 19 for
        // tab 7.
        tabButtons[static_cast<std::size_t>(n)] =
            at(addButton(frameOf(kTabList[n].frame), this, kTabList[n].press, 2), 21, 446 - 61.0f * n);
    }
}

// Makes a full-width background from one half picture and its mirror image. The mirrored copy
// reaches left from its position, so it is placed two widths along to cover the second width.
void Neice::addBackPair(engine::Node& page, const char* frame, float y) {
    UIImage* const left = image(*this, &page, frame, kPageX, y, 1);
    if (UIImage* const right = image(*this, &page, frame, kPageX + 2 * sizeOf(left).width, y, 1)) {
        right->setScaleX(-1);
    }
}

// The common layout of a text page: background, title, event date, then the given lines from y 285
// down in steps of 35, so a second line stands at 250. Lines go through text, so colour markup in
// them takes effect.
void Neice::addEventText(engine::Node& page, const char* title, std::initializer_list<const char*> lines) {
    addBackPair(page, "ui_neice_sbzy_back1", kBackY);
    image(*this, &page, title, kPageX + 166, 470, 2);
    text(*this, &page, kEventDate, 24, 600, kLeft, kPageX + 10, 320, 2);
    float y = 285;
    for (const char* const line : lines) {
        text(*this, &page, line, 24, 600, kLeft, kPageX + 10, y, 2);
        y -= 35;
    }
}

void Neice::addGrowthAward(engine::Node& page) {
    addEventText(page, "ui_neice_czdr_title", {"内测期间完成全部的成长任务获得奖励"});
    // These amounts are only shown. getCZAward pays the event_rules constants, so a change to an
    // award has to be made in both places.
    const std::pair<const char*, const char*> awards[] = {
        {"ui_icon_money", "200000"}, {"ui_icon_oil", "200000"}, {"ui_icon_gem", "2000"}};
    float x = kPageX + 10;
    for (const auto& [icon, amount] : awards) {
        image(*this, &page, "ui_neice_back_num", x, 190, 2);
        image(*this, &page, icon, x - 10, 185, 3);
        text(*this, &page, amount, 24, 150, kCentre, x - 15, 198, 3);
        x += 210;
    }
    // Stands where the award button does, at 370, 100, so showGrowthAward swaps one for the other.
    // The picture belongs to the page and hides with it; the button does not, and showIndex hides
    // it separately.
    czAwardDone = image(*this, &page, "ui_neice_img_get", 370, 100, 3);
}

// Creates all the pages before filling any, since the code below reaches them by tab number. Page
// 7 gets no pictures or texts of its own: that tab shows only its list.
void Neice::addPages() {
    for (std::size_t n = 0; n < pages.size(); ++n) {
        engine::Node* const page = engine::Node::create();
        addChild(page, 1);
        pages[n] = page;
    }
    engine::Node& signIn = *pages[0];
    image(*this, &signIn, "ui_neice_qdsl_title", kPageX, 470, 2);
    // Only the group's text is escaped, so markup inside it is shown as written while the colour
    // code put in front still works.
    const std::string group = lumen::MapFont2::escapeMarkup(viewText("neice_qq_group"));
    text(*this, &signIn, "QQ群：#c9fe63" + group, 24, 450, kLeft, kPageX + 330, 490, 2);

    engine::Node& doubled = *pages[1];
    addEventText(doubled, "ui_neice_sbzy_title", {"每天前15次攻打任意玩家获得资源"});
    float x = kPageX + 80;
    for (const char* const picture : {"ui_neice_sbzy_img_gold", "ui_neice_sbzy_img_oil"}) {
        image(*this, &doubled, picture, x, 150, 2);
        image(*this, &doubled, "ui_neice_sbzy_img_x2", x + 70, 220, 3);
        x += 200;
    }
    image(*this, &doubled, "ui_neice_sbzy_img_sb", kPageX + 420, 60, 2);

    image(*this, pages[2], "ui_neice_jsdr_back", kPageX, kBackY, 1);
    addGrowthAward(*pages[3]);
    addEventText(*pages[4], "ui_neice_cjdr_title", {"内测期间完成任意成就可获得奖励", "#1ad9d6成就要求必须是3星全满"});
    addEventText(*pages[5], "ui_neice_ryzz_title", {"内测期间荣誉值越高获得的武将品质越好"});
    image(*this, pages[6], "ui_neice_wjsj_back", kPageX, kBackY, 1);
}

// Puts one emitter on each glowing tab's button and leaves it stopped until refreshFX decides. The
// slot number advances even when no emitter was made, because refreshFX pairs tabGlows[i] with
// kGlowingTabs[i]; skipping a slot would light the wrong tabs.
void Neice::addGlows() {
    std::size_t glow = 0;
    for (const int tab : event_rules::kGlowingTabs) {
        UIButton* const button = tabButtons[static_cast<std::size_t>(tab)];
        engine::ParticleEmitter* const emitter = button ? engine::ParticleEmitter::create(kGlowFile) : nullptr;
        if (emitter) {
            emitter->setPositionType(engine::ParticleEmitter::PositionType::Relative);
            emitter->setScale(0.7f);
            emitter->setPosition(80, button->contentSize().height / 2);
            button->addChild(emitter);
            emitter->stopSystem();
        }
        tabGlows[glow++] = emitter;
    }
}

void Neice::showQDSL(engine::Ref*) { showIndex(0); }
void Neice::showSBZY(engine::Ref*) { showIndex(1); }
void Neice::showJSDR(engine::Ref*) { showIndex(2); }
void Neice::showCZDR(engine::Ref*) { showIndex(3); }
void Neice::showCJDR(engine::Ref*) { showIndex(4); }
void Neice::showRYZZ(engine::Ref*) { showIndex(5); }
void Neice::showWJSJ(engine::Ref*) { showIndex(6); }
void Neice::showXXHD(engine::Ref*) { showIndex(7); }

// Hides all pages, all lists and the award button, then shows the parts of the one tab. A number
// outside 0 to 7 changes nothing, not even curIndex. Lists are looked up in the host on each call,
// and one that is not there is skipped.
void Neice::showIndex(int tab) {
    if (tab < 0 || tab >= kTabs) {
        return;
    }
    curIndex = tab;
    for (engine::Node* const page : pages) {
        setShown(page, false);
    }
    GameWorld* const world = host();
    const int shownList = listIndexOfTab(tab);
    for (int i = 0; i < static_cast<int>(std::size(kPageLists)); ++i) {
        if (DialogList* const list = world ? world->list(kPageLists[i]) : nullptr) {
            list->setVisible(i == shownList);
        }
    }
    setShown(czAwardButton, false);
    setShown(pages[static_cast<std::size_t>(tab)], true);
    // Comes after the general hiding above, since this tab alone may bring the award button back,
    // depending on the current facts.
    if (tab == 3) {
        showGrowthAward();
    }
}

// Button and picture follow two separate rules, so neither shows when the award is not yet open
// and not done.
void Neice::showGrowthAward() {
    const event_rules::Facts facts = event_rules::currentFacts();
    setShown(czAwardButton, event_rules::growthAwardOpen(facts));
    setShown(czAwardDone, event_rules::growthAwardDone(facts));
}

void Neice::refreshFX() {
    const event_rules::Facts facts = event_rules::currentFacts();
    for (std::size_t i = 0; i < tabGlows.size(); ++i) {
        engine::ParticleEmitter* const glow = tabGlows[i].get();
        // Empty when the button or emitter could not be made, or when the emitter has gone since:
        // the slots hold it weakly.
        if (!glow) {
            continue;
        }
        if (event_rules::glows(event_rules::kGlowingTabs[i], facts)) {
            glow->resetSystem();
        } else {
            glow->stopSystem();
        }
    }
}

void Neice::getCZAward(engine::Ref*) {
    // Only while it can be claimed: a press that comes late pays nothing.
    if (!event_rules::growthAwardOpen(event_rules::currentFacts())) {
        // Redraws the button and picture from the current facts, so a stale button does not stay
        // on screen.
        showGrowthAward();
        return;
    }
    // Reports the claim, pays gold, grain and gems under money codes 1, 2 and 0, and sets
    // m_taskAward before refreshFX runs, so the glows are decided on the state after the claim.
    fort::HttpClient::getSingleton().doNeiceTask(event_rules::kGrowthCtrl, 1);
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    state.chgMoney(1, event_rules::kGrowthGold);
    state.chgMoney(2, event_rules::kGrowthGrain);
    state.chgMoney(0, event_rules::kGrowthGems);
    state.m_taskAward = 1;
    setShown(czAwardButton, false);
    setShown(czAwardDone, true);
    fort::SoundMgr::getSingleton().playEffect(kClaimSound);
    GameWorld* const world = host();
    if (world && world->neice) {
        world->neice->refreshFX();
    }
}

void Neice::menuCloseCallback(engine::Ref*) {
    close();
}

// Leaves the hiding to the host instead of removing the panel itself. Without a host nothing
// happens.
void Neice::close() {
    if (GameWorld* const world = host()) {
        world->hideNeiceUI();
    }
}
