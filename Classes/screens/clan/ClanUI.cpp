/*
 * Builds a window of five pages over one shared background and switches between them by showing
 * and hiding nodes. Setup creates the sheets, fills them, and finally selects the join page, which
 * brings everything into a consistent state. Labels and entries hang on their page's sheet, while
 * buttons sit on the form and the lists belong to the host, so a page switch has to handle all
 * three groups. Tab handlers first switch the page and then light the tab. Closing goes through
 * the host, which holds the window.
 */
#include "screens/clan/ClanUI.h"

#include "engine/base/Create.h"
#include "engine/gui/EditBox.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "screens/clan/ClanPageLists.h"
#include "screens/clan/ClanScreens.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIInput.h"
#include "ui/UIThreeImage2.h"

// Indexed directly by the join type, 0 to 2, so the order of the names matters and a value outside
// that range must not be used as an index.
const std::array<const char*, 3> clanJoinTypeNames = {"任何人可加入", "需要申请", "禁止加入"};

namespace {

using clan_screens::at;
using clan_screens::frameOf;

constexpr float kPanelWidth = 960;
constexpr float kPanelHeight = 640;
constexpr float kCaptionX = 150;
constexpr float kValueX = 300;
constexpr const char* kPlaceholder = "请输入您想说的……";

UIImgBMFont* caption(UIForm& form, engine::Node* sheet, const char* text, float y) {
    return clan_screens::atlasText(form, sheet, text, 24, 260, clan_screens::kLeft, kCaptionX, y);
}

}  // namespace

ClanUI* ClanUI::create() {
    return engine::createInitialized<ClanUI>();
}

// The counterpart of addListener in init: the manager must not keep a pointer to a destroyed
// window.
ClanUI::~ClanUI() {
    fort::NotifyListenerMgr::getSingleton().removeListener(this);
}

// The order matters. The sheets must exist before the pages put widgets on them, and the page
// selection comes last because it hides what the steps before it created. A failed base init
// returns before the window is registered as a listener.
bool ClanUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    fort::NotifyListenerMgr::getSingleton().addListener(this);
    UIThreeImage2* const back = clan_screens::stretched(*this, nullptr, "ui_main_back_big", 960, 0, 0);
    // The tabs and the close button are measured down from the top edge, so the real height of the
    // background is used. When its frame is missing, 640 stands in and the layout still works.
    const float height = back ? static_cast<float>(back->getHeight()) : kPanelHeight;
    clan_screens::stretched(*this, nullptr, "ui_clan_back3", 940, 10, height - 90);
    joinSheet = clan_screens::addSheet(*this);
    infoSheet = clan_screens::addSheet(*this);
    createSheet = clan_screens::addSheet(*this);
    iconSheet = clan_screens::addSheet(*this);
    searchSheet = clan_screens::addSheet(*this);
    addTabs(height);
    addCreatePage();
    addSearchPage();
    addEmblemButtons();
    at(addButton(frameOf("ui_btn_close"), this, &ClanUI::menuCloseCallback, 0), 890, height - 65);
    setPosition(clan_screens::centredOrigin(kPanelWidth, kPanelHeight));
    setMe_ModalForm();
    onJoinClanUp(nullptr);
    return true;
}

// Each tab is a pair at the same point: a button to press and a lit picture for the chosen state.
// With a height of 640 they sit at y = 566. The buttons start hidden, and lightTab, called at the
// end of init through the join handler, decides which half of each pair is seen.
void ClanUI::addTabs(float height) {
    const float y = height - 74;
    joinTab = at(addButton(frameOf("ui_clan_btn_joinclan"), this, &ClanUI::onJoinClanUp, 0), 120, y);
    joinTabLit = at(addImage(frameOf("ui_clan_btn_joinclan_l"), 0), 120, y);
    createTab = at(addButton(frameOf("ui_clan_btn_createclan"), this, &ClanUI::onCreateClanUp, 0), 325, y);
    createTabLit = at(addImage(frameOf("ui_clan_btn_createclan_l"), 0), 325, y);
    searchTab = at(addButton(frameOf("ui_clan_btn_searchclan"), this, &ClanUI::onSearchClanUp, 0), 530, y);
    searchTabLit = at(addImage(frameOf("ui_clan_btn_searchclan_l"), 0), 530, y);
    for (UIButton* const tab : {joinTab, createTab, searchTab}) {
        clan_screens::setShown(tab, false);
    }
}

UIInput* ClanUI::addEntry(engine::Node* sheet, engine::Size size, int maxLength, float x, float y) {
    UIInput* const entry = at(addInput(sheet, size, frameOf("ui_clan_img_back1")), x, y);
    // Both the entry and its inner edit box can be null, so each is checked before the placeholder
    // and the length limit are set. The entry is returned either way, and callers store it as it
    // is.
    if (entry && entry->editBox) {
        entry->editBox->setPlaceholder(kPlaceholder);
        entry->editBox->setMaxLength(maxLength);
    }
    return entry;
}

// Captions, entries and texts are children of the sheet and vanish with it. The buttons are added
// to the form instead, so a button added here must also be named in both button lists of
// refreshType, or it would stay visible on other pages.
void ClanUI::addCreatePage() {
    caption(*this, createSheet, "联盟名称:", 465);
    nameInput = addEntry(createSheet, engine::Size(280, 26), 24, kValueX, 462);
    caption(*this, createSheet, "战旗:", 395);
    iconButton = at(addButton(frameOf("ui_clan_btn_selecticon"), this, &ClanUI::menuBrowseCallback, 0), kValueX, 365);
    caption(*this, createSheet, "口号:", 325);
    sloganInput = addEntry(createSheet, engine::Size(320, 26), 36, kValueX, 322);
    caption(*this, createSheet, "加入类型:", 265);
    typePrev = at(addButton(frameOf("ui_clan_btn_front"), UIButton::Callback(), 0), kValueX, 255);
    // The name is read once, while the page is built: with a join type of 0 the label shows the
    // first entry. A later change of the join type would need a setText on this label as well.
    clanTypeText = clan_screens::atlasText(*this, createSheet, clanJoinTypeNames[static_cast<std::size_t>(joinType)],
                                           24, 260, clan_screens::kCentre, kValueX + 45, 265);
    typeNext = at(addButton(frameOf("ui_clan_btn_next"), UIButton::Callback(), 0), kValueX + 310, 255);
    caption(*this, createSheet, "加入要求:", 205);
    requirementPrev = at(addButton(frameOf("ui_clan_btn_front"), UIButton::Callback(), 0), kValueX, 195);
    requirementText = clan_screens::atlasText(*this, createSheet, "0", 24, 260, clan_screens::kCentre, kValueX + 45, 205);
    requirementNext = at(addButton(frameOf("ui_clan_btn_next"), UIButton::Callback(), 0), kValueX + 310, 195);
    caption(*this, createSheet, "需要费用:", 145);
    clan_screens::stretched(*this, createSheet, "ui_clan_img_back1", 130, kValueX, 140);
    clan_screens::atlasText(*this, createSheet, "50000", 24, 260, clan_screens::kLeft, kValueX + 15, 145);
    createButton = at(addButton(frameOf("ui_clan_btn_create"), UIButton::Callback(), 0), 380, 40);
}

void ClanUI::addSearchPage() {
    caption(*this, searchSheet, "联盟搜索:", 465);
    searchInput = addEntry(searchSheet, engine::Size(320, 26), 36, kValueX, 462);
    clan_screens::atlasText(*this, searchSheet, "输入联盟名称进行搜索", 20, 400, clan_screens::kLeft, kValueX, 425);
    searchButton = at(addButton(frameOf("ui_clan_btn_search"), UIButton::Callback(), 0), 640, 450);
}

// Button 23, for example, falls in column 3 and row 2, so it is placed at x = 3 * 80 + 95 = 335
// and y = 2 * 80 + 140 = 300.
void ClanUI::addEmblemButtons() {
    // Ten columns 80 apart, five rows 80 apart, the first row lowest.
    for (int i = 0; i < kEmblemButtons; ++i) {
        UIButton* const button = at(addButton(frameOf("ui_clanicon_0"), UIButton::Callback(), 0),
                                    static_cast<float>((i % 10) * 80 + 95), static_cast<float>((i / 10) * 80 + 140));
        if (button) {
            button->setScale(0.6f);
        }
        // A button that could not be made is stored as null, so the index in the array still
        // matches the place in the grid.
        iconButtons[static_cast<std::size_t>(i)] = button;
    }
}

bool ClanUI::onNotify(int) {
    return true;
}

// Everything is hidden first and then the chosen page's parts are shown, so the result does not
// depend on the page before. A number outside the enum leaves all sheets and lists hidden, with
// just the background, the tabs and the close button remaining.
void ClanUI::refreshType(int newPage) {
    page = newPage;
    for (engine::Node* const sheet : {joinSheet, infoSheet, createSheet, iconSheet, searchSheet}) {
        clan_screens::setShown(sheet, false);
    }
    for (UIButton* const button :
         {iconButton, typePrev, typeNext, requirementPrev, requirementNext, createButton, searchButton}) {
        clan_screens::setShown(button, false);
    }
    for (UIButton* const button : iconButtons) {
        clan_screens::setShown(button, false);
    }
    // The lists are not children of this form, so hiding a sheet does not hide them. They are
    // fetched from the host on each call rather than kept, and stay null when there is no host or
    // it holds no such list.
    GameWorld* const world = clan_screens::host();
    engine::Node* const joinList = world ? world->viewJoinClan.get() : nullptr;
    engine::Node* const infoList = world ? world->viewClanInfo.get() : nullptr;
    engine::Node* const searchList = world ? world->viewSearchClan.get() : nullptr;
    for (engine::Node* const list : {joinList, infoList, searchList}) {
        clan_screens::setShown(list, false);
    }
    switch (page) {
        case kJoin:
            clan_screens::setShown(joinSheet, true);
            clan_screens::setShown(joinList, true);
            break;
        case kInfo:
            clan_screens::setShown(infoSheet, true);
            clan_screens::setShown(infoList, true);
            break;
        case kCreate:
            clan_screens::setShown(createSheet, true);
            for (UIButton* const button : {iconButton, typePrev, typeNext, requirementPrev, requirementNext, createButton}) {
                clan_screens::setShown(button, true);
            }
            // Runs whenever the create page is shown, including on the way back from the emblem
            // chooser, so text typed earlier does not survive a change of page.
            refreshCreate();
            break;
        case kEmblems:
            clan_screens::setShown(iconSheet, true);
            for (UIButton* const button : iconButtons) {
                clan_screens::setShown(button, true);
            }
            break;
        case kSearch:
            clan_screens::setShown(searchSheet, true);
            clan_screens::setShown(searchList, true);
            clan_screens::setShown(searchButton, true);
            break;
        default:
            break;
    }
}

void ClanUI::refreshCreate() {
    for (UIInput* const entry : {nameInput, sloganInput}) {
        if (entry && entry->editBox) {
            entry->editBox->setText("");
        }
    }
    clan_screens::setShown(createButton, true);
}

// First resets all three pairs to unlit, then swaps the chosen one. The reset must come first,
// otherwise it would show the chosen button again on top of its lit picture.
void ClanUI::lightTab(UIButton* tab, UIImage* lit) {
    for (UIButton* const button : {joinTab, createTab, searchTab}) {
        clan_screens::setShown(button, true);
    }
    for (UIImage* const image : {joinTabLit, createTabLit, searchTabLit}) {
        clan_screens::setShown(image, false);
    }
    clan_screens::setShown(tab, false);
    clan_screens::setShown(lit, true);
}

void ClanUI::onJoinClanUp(engine::Ref*) {
    refreshType(kJoin);
    lightTab(joinTab, joinTabLit);
}

void ClanUI::onCreateClanUp(engine::Ref*) {
    refreshType(kCreate);
    lightTab(createTab, createTabLit);
}

void ClanUI::onSearchClanUp(engine::Ref*) {
    refreshType(kSearch);
    lightTab(searchTab, searchTabLit);
}

// Leaves the tabs alone: the chooser belongs to the create page, so that tab stays lit while the
// emblems are shown.
void ClanUI::menuBrowseCallback(engine::Ref*) {
    refreshType(kEmblems);
}

void ClanUI::menuIconBackCallback(engine::Ref*) {
    refreshType(kCreate);
}

void ClanUI::onMyClanUp(engine::Ref*) {}

void ClanUI::menuCloseCallback(engine::Ref*) {
    close();
}

// The window does not remove itself; the host is asked to do so, and without a host nothing
// happens.
void ClanUI::close() {
    if (GameWorld* const world = clan_screens::host()) {
        world->hideClanUI();
    }
}

// The start lies one window height up at the form's present x, so the form has to be placed before
// this is called.
void ClanUI::showFX(engine::Vec2 target) {
    dialog_slide::slideIn(*this, engine::Vec2(position().x, clan_screens::windowSize().height), target);
}

void ClanUI::closeFX() {
    // The end of the slide comes later, when the form may already be gone. The weak pointer then
    // gives null and the close is skipped, where a captured plain pointer would dangle.
    dialog_slide::slideOut(*this, engine::Vec2(position().x, -clan_screens::windowSize().height),
                           [window = engine::WeakPtr<ClanUI>(this)] {
                               if (ClanUI* const live = window.get()) {
                                   live->close();
                               }
                           });
}
