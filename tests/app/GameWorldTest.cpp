/*
 * Tests how the game world opens and closes its dialogs, first against the table of dialog rows
 * and then for the dialogs that have rules of their own. The fixture puts a world on the stage and
 * swaps its form and list factories for stubs, so the checks see placement, sheets, map input and
 * lists instead of real windows. One sweep drives every row through its named show, hide and slot,
 * which a macro ties to the row's id; a new row needs an entry there too. Sheets, map input, the
 * tutorial step and the player state are shared outside the world, so tests set them before
 * opening a dialog and often again before closing it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/AppTestKit.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/gui/ScrollView.h"
#include "engine/touch/KeyDispatcher.h"
#include "fort/guide/GuideMgr.h"
#include "fort/building/Building.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingMgr.h"
#include "lumen/image/ImgMgr.h"
#include "shell/GameWorld.h"
#include "support/LogCapture.h"

namespace {

using app_test::AppTest;
using engine::Vec2;

using app_test::StubForm;

// A list whose scroll view is wider than itself, so it can scroll sideways.
class StubList : public DialogList {
public:
    // The extra 1000 points of content leave room to scroll: the shop test expects offsets down to
    // -400, which a container no wider than the view could not hold as a scroll range.
    bool init(const ListArgs& made) {
        if (!DialogList::init()) {
            return false;
        }
        args = made;
        engine::Node* const container = engine::Node::create();
        container->setContentSize(engine::Size(made.size.width + 1000, made.size.height));
        m_view = engine::ScrollView::create(made.size, container);
        // The child entry is what keeps the scroll view alive, since the member is only a weak
        // pointer.
        addChild(m_view.get());
        return true;
    }
    engine::ScrollView* scrollView() const override { return m_view.get(); }

    // What the world passed to the factory, kept for the tests on size, category and catalogue.
    ListArgs args;

private:
    engine::WeakPtr<engine::ScrollView> m_view;
};

class GameWorldTest : public AppTest {
protected:
    GameWorldTest() {
        // Comes before create(), because what init and showMainUI do depends on the player and
        // tutorial state found at that moment.
        pastTheTutorial();
        world = GameWorld::create();
        stage().addChild(world.get());
        // From an empty host: what init opened closes again.
        world->hideMainUI();
        world->hideNotifyUI();
        // Installed after create(), so init did not run through the stubs. The count goes up
        // before the failing flag is looked at, so it tells how often the world asked for a form,
        // not how many it got.
        world->formFactoryOverride = [this](FormId id) -> UIForm* {
            ++madeForms[id];
            return failing ? nullptr : engine::createInitialized<StubForm>();
        };
        world->listFactoryOverride = [this](ListId id, const ListArgs& args) -> DialogList* {
            // The id is noted and the hook runs before the list exists, so a test can look at the
            // state the world had reached when it asked for that list.
            listOrder.push_back(id);
            if (onList) {
                onList(id);
            }
            return engine::createInitialized<StubList>(args);
        };
        // Different from 1, so that a scaled row and an unscaled one can be told apart.
        fort::LogicInfo::getSingleton().m_uiScale = 0.75f;
    }

    // The cast holds because every list opened after the constructor comes from the override
    // above; for a closed list the result is null.
    StubList* stubList(ListId id) const { return static_cast<StubList*>(world->list(id)); }

    app_test::FixtureSheets sheets;

    engine::RefPtr<GameWorld> world;
    std::map<FormId, int> madeForms;
    std::vector<ListId> listOrder;
    std::function<void(ListId)> onList;
    bool failing = false;
};

// Each dialog's named operations and slot, beside the id of its row.
struct Named {
    FormId id;
    std::function<void(GameWorld&)> show;
    std::function<void(GameWorld&)> hide;
    // Gives the weak pointer itself and not the form, so a test can see the slot become empty
    // after a close.
    std::function<const engine::WeakPtr<UIForm>&(GameWorld&)> slot;
};

// The show operation is passed as a whole call and the hide as a bare name, because some shows
// take an argument: the row for the shop passes showShop(1) with hideShop, and the macro adds the
// parentheses to the hide alone.
#define NAMED(Id, showOp, hideOp, slotName)                                                  \
    Named {                                                                                  \
        FormId::Id, [](GameWorld& w) { w.showOp; }, [](GameWorld& w) { w.hideOp(); },        \
            [](GameWorld& w) -> const engine::WeakPtr<UIForm>& { return w.slotName.cell(); } \
    }

const std::vector<Named>& namedDialogs() {
    static const std::vector<Named> all = {
        NAMED(MainUI, showMainUI(), hideMainUI, mainUI),
        NAMED(TypeShop, showTypeShop(), hideTypeShop, typeShop),
        NAMED(BarrackUI, showBarrackUI(), hideBarrackUI, barrackUI),
        NAMED(AttackUI, showAttackUI(), hideAttackUI, attackUI),
        NAMED(FightUI, showFightUI(), hideFightUI, fightUI),
        NAMED(InfoUI, showInfoUI(), hideInfoUI, infoUI),
        NAMED(UpLevelUI, showUpLevelUI(), hideUpLevelUI, upLevelUI),
        NAMED(MsgUI_break, showMsgUI_break(), hideMsgUI_break, msgUI_break),
        NAMED(MsgUI_money, showMsgUI_money(), hideMsgUI_money, msgUI_money),
        NAMED(MsgUI_info, showMsgUI_info(), hideMsgUI_info, msgUI_info),
        NAMED(ScoreUI, showScoreUI(), hideScoreUI, scoreUI),
        NAMED(ReplayUI, showReplayUI(), hideReplayUI, replayUI),
        NAMED(AchievementUI, showAchievementUI(), hideAchievementUI, achievementUI),
        NAMED(CreateUI, showCreateUI(), hideCreateUI, createUI),
        NAMED(RankingUI, showRankingUI(), hideRankingUI, rankingUI),
        NAMED(HeroUI, showHeroUI(), hideHeroUI, heroUI),
        NAMED(HeroUI2, showHeroUI2(), hideHeroUI2, heroUI2),
        NAMED(SoldierUI, showSoldierUI(), hideSoldierUI, soldierUI),
        NAMED(PlayerUpLevelUI, showPlayerLevelUpUI(), hidePlayerLevelUpUI, playerUpLevelUI),
        NAMED(LabUI, showLabUI(), hideLabUI, labUI),
        NAMED(VisitUI, showVisitUI(), hideVisitUI, visitUI),
        NAMED(GuideUI, showGuideUI(), hideGuideUI, guideUI),
        NAMED(NotifyUI, showNotifyUI(), hideNotifyUI, notifyUI),
        NAMED(ZhanBaoUI, showZhanBaoUI(), hideZhanBaoUI, zhanBaoUI),
        NAMED(SkillCZUI, showSkillCZUI(), hideSkillCZUI, skillCZUI),
        NAMED(JingjieUI, showJingjieUI(), hideJingjieUI, jingjieUI),
        NAMED(SkillUpUI, showSkillUpUI(), hideSkillUpUI, skillUpUI),
        NAMED(LotteryUI, showLotteryUI(), hideLotteryUI, lotteryUI),
        NAMED(AllianceUI, showAllianceUI(), hideAllianceUI, allianceUI),
        NAMED(AllianceOtherUI, showAllianceOtherUI(), hideAllianceOtherUI, allianceOtherUI),
        NAMED(ChatUI, showChatUI(), hideChatUI, chatUI),
        NAMED(AssistUI, showAssistUI(), hideAssistUI, assistUI),
        NAMED(MapUI, showMapUI(), hideMapUI, mapUI),
        NAMED(Neice, showNeiceUI(), hideNeiceUI, neice),
        NAMED(HeroListUI, showHeroListUI(), hideHeroListUI, heroListUI),
        NAMED(PveUI, showPveUI(), hidePveUI, pveUI),
        NAMED(HeroInfoUI, showHeroInfoUI(), hideHeroInfoUI, heroInfoUI),
        NAMED(ClanUI, showClanUI(), hideClanUI, clanUI),
        NAMED(SettingUI, showSettingUI(), hideSettingUI, settingUI),
        NAMED(LevelUpUI, showLevelUpUI(), hideLevelUpUI, levelUpUI),
        NAMED(ActivityUI, showActivityUI(), hideActivityUI, activityUI),
        NAMED(CheckUI, showCheckUI(), hideCheckUI, checkUI),
        NAMED(Shop, showShop(1), hideShop, shop),
    };
    return all;
}

#undef NAMED

// Compares addresses: the form must hold this very scroll view among its embedded layers, not
// merely one like it.
bool embeds(const UIForm& form, const engine::TouchLayer* view) {
    return std::any_of(form.embeddedLayers.begin(), form.embeddedLayers.end(),
                       [view](const engine::WeakPtr<engine::TouchLayer>& layer) { return layer.get() == view; });
}

// Compares text through std::string; two const char pointers to equal names need not be the same
// address.
bool listed(const std::vector<const char*>& sheets, const std::string& name) {
    return std::any_of(sheets.begin(), sheets.end(), [&name](const char* sheet) { return name == sheet; });
}

TEST(DialogTable, HasOneRowPerFormInIdOrderAndEveryDialogIsNamed) {
    const std::vector<DialogRow>& rows = dialogTable();
    ASSERT_EQ(rows.size(), kFormCount);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The position of a row must equal the index of its id, which keeps the table and the enum
        // in step. A row put in the wrong place fails here under its class name.
        EXPECT_EQ(indexOf(rows[i].id), i) << rows[i].className;
    }
    ASSERT_EQ(namedDialogs().size(), kFormCount);
    // One flag for each list id, set when some row names it. A flag still false at the end is a
    // list that no dialog would ever open.
    std::vector<bool> seenLists(kListCount, false);
    for (const DialogRow& row : rows) {
        for (const ListRow& list : row.lists) {
            seenLists[indexOf(list.id)] = true;
        }
    }
    EXPECT_EQ(std::count(seenLists.begin(), seenLists.end(), false), 0) << "a list slot without a row";
}

TEST_F(GameWorldTest, EveryDialogOpensAndClosesByTheSettingsOfItsRow) {
    // Each row's own settings: the tutorial that the creation form's close
    // starts shows nothing here.
    fort::GuideMgr::getSingleton().setScreens(nullptr);
    for (const Named& named : namedDialogs()) {
        const DialogRow& row = dialogRow(named.id);
        SCOPED_TRACE(row.className);
        // On before every opening, so that a row that switches it off can be seen. A row that
        // leaves input alone and one that turns it on both end with true here.
        setMapInput(true);
        named.show(*world);
        // This reference keeps the form alive after the close, so its missing parent can be
        // checked on a live object; the lists are held below for the same reason.
        engine::RefPtr<UIForm> form = named.slot(*world).get();
        ASSERT_TRUE(form);
        EXPECT_EQ(form.get(), world->form(row.id)) << "the named slot is the row's slot";
        EXPECT_EQ(form->parent(), world.get());
        EXPECT_EQ(form->zOrder(), row.z);
        EXPECT_FLOAT_EQ(form->scale(), row.scaled ? 0.75f : 1.0f);
        EXPECT_EQ(form->position(), row.atOrigin ? Vec2(0, 0) : Vec2(7, 9));
        EXPECT_EQ(mapInput(), row.onOpen != MapInput::Off);
        for (const char* sheet : row.sheets) {
            EXPECT_TRUE(sheetLoaded(sheet)) << sheet;
        }
        std::vector<engine::RefPtr<DialogList>> lists;
        for (const ListRow& listRow : row.lists) {
            StubList* const list = stubList(listRow.id);
            ASSERT_TRUE(list) << listRow.className;
            lists.emplace_back(list);
            EXPECT_EQ(list->parent(), world.get());
            EXPECT_EQ(list->zOrder(), listRow.z);
            EXPECT_FLOAT_EQ(list->scale(), 0.75f);
            EXPECT_EQ(list->isVisible(), !listRow.hiddenAtOpen);
            EXPECT_TRUE(embeds(*form, list->scrollView())) << listRow.className;
            // A row with a value here takes its width from the window, so its fixed size says
            // nothing; the troop bar test covers that sum.
            if (listRow.windowWidthLess == 0) {
                EXPECT_EQ(list->args.size, listRow.size);
            }
        }

        // Off before the close, the reverse of the opening, so that only a row that turns input on
        // ends with true.
        setMapInput(false);
        named.hide(*world);
        EXPECT_FALSE(named.slot(*world));
        EXPECT_EQ(form->parent(), nullptr);
        for (const ListRow& listRow : row.lists) {
            EXPECT_EQ(world->list(listRow.id), nullptr) << listRow.className;
        }
        for (const engine::RefPtr<DialogList>& list : lists) {
            EXPECT_EQ(list->parent(), nullptr);
        }
        EXPECT_EQ(mapInput(), row.onClose == MapInput::On);
        for (const char* sheet : row.freedSheets) {
            EXPECT_FALSE(sheetLoaded(sheet)) << sheet;
        }
        for (const char* sheet : row.sheets) {
            // A sheet the row loads but does not free must survive the close. It is then removed
            // by hand, or a later row that uses the same sheet would pass its loading check
            // without having loaded it.
            if (!listed(row.freedSheets, sheet)) {
                EXPECT_TRUE(sheetLoaded(sheet)) << sheet << " stays loaded";
                lumen::ImgMgr::getSingleton().removeRes(sheet);
            }
        }
    }
}

TEST_F(GameWorldTest, OpeningAnOpenDialogKeepsTheFirstInstance) {
    world->showMsgUI_break();
    UIForm* const first = world->form(FormId::MsgUI_break);
    // Taken away on purpose: if the second show went through the loading again, the sheet would be
    // back.
    lumen::ImgMgr::getSingleton().removeRes("msg");
    world->showMsgUI_break();
    EXPECT_EQ(world->form(FormId::MsgUI_break), first);
    // Counts factory calls, so a second form that was made and then thrown away would show up as
    // well.
    EXPECT_EQ(madeForms[FormId::MsgUI_break], 1);
    EXPECT_FALSE(sheetLoaded("msg")) << "no sheet is loaded for an open dialog";
}

TEST_F(GameWorldTest, APlayerWithTheDefaultNameGetsTheCreationFormInsteadOfTheHud) {
    fort::UserInfo& me = fort::LogicInfo::getSingleton().m_myInfo;
    me.uid = 5;
    // The default name is built from the player's own id, "uid_" and 5 here, so both fields have
    // to be set together.
    me.uname = "uid_5";
    world->showMainUI();
    EXPECT_FALSE(world->mainUI);
    EXPECT_TRUE(world->createUI);

    // The creation form is closed and the name changed before the next try, which must then lead
    // to the HUD through the same call.
    world->hideCreateUI();
    me.uname = "关羽";
    world->showMainUI();
    EXPECT_TRUE(world->mainUI);
}

TEST_F(GameWorldTest, ClosingTheCreationFormStartsTheTutorial) {
    world->showCreateUI();
    world->hideCreateUI();
    // The fixture starts past the tutorial, so standing at step 0, 0 shows that the close set it
    // going from the beginning.
    EXPECT_TRUE(fort::GuideMgr::getSingleton().isEquVal(0, 0));
}

TEST_F(GameWorldTest, BackOpensTheQuitConfirmationUnlessABoxIsOpen) {
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    ASSERT_EQ(sceneHost(), world.get()) << "init made it the map scene's host";
    // Goes through the key dispatcher, not the world's handler, so this also shows that the world
    // is registered for keys. The result true means that the key was taken.
    EXPECT_TRUE(engine::KeyDispatcher::instance().dispatch(engine::Key::Back));
    EXPECT_TRUE(world->msgUI_break);
    EXPECT_EQ(state.m_msgBoxType, 100);

    // A box already open keeps its type: OK must not turn into a quit.
    state.m_msgBoxType = -3;
    // The confirmation from the first press is still open, so this press must leave the changed
    // type alone.
    engine::KeyDispatcher::instance().dispatch(engine::Key::Back);
    EXPECT_EQ(state.m_msgBoxType, -3);
    // The menu key is reported as handled too, but it has no effect on the box.
    EXPECT_TRUE(engine::KeyDispatcher::instance().dispatch(engine::Key::Menu));
    EXPECT_EQ(state.m_msgBoxType, -3);
}

TEST_F(GameWorldTest, BackBeforeTheMapSceneKnowsAHostDoesNothing) {
    // The fixture's init has already made the world the host, so the state before that has to be
    // brought back by hand.
    setSceneHost(nullptr);
    world->keyBackClicked();
    EXPECT_FALSE(world->msgUI_break);
}

TEST_F(GameWorldTest, AFactoryThatFailsOpensNothing) {
    failing = true;
    testing_support::LogCapture log;
    // Input is on and the children are counted before the attempts, so that a half-finished
    // opening would show as a switch turned off or a node left behind.
    setMapInput(true);
    const std::size_t children = world->children().size();
    world->showSettingUI();
    world->showInfoUI();
    EXPECT_FALSE(world->settingUI);
    EXPECT_FALSE(world->infoUI);
    EXPECT_EQ(world->children().size(), children);
    EXPECT_TRUE(mapInput()) << "map input stays as it was";
    EXPECT_TRUE(log.contains("InfoUI: its init failed")) << log.text();
}

TEST_F(GameWorldTest, ADialogNotBuiltYetOpensNothingAndSaysSoOnce) {
    // Without the override the rows' own factories decide, which is the case this test is about.
    world->formFactoryOverride = nullptr;
    for (const DialogRow& row : dialogTable()) {
        // Rows that have a factory would build their real windows, so they are passed over.
        if (row.factory) {
            continue;
        }
        SCOPED_TRACE(row.className);
        // A fresh capture for each row; the count of one line below would otherwise take in the
        // messages of earlier rows.
        testing_support::LogCapture log;
        for (const Named& named : namedDialogs()) {
            if (named.id == row.id) {
                named.show(*world);
            }
        }
        EXPECT_FALSE(world->isOpen(row.id));
        EXPECT_EQ(log.lines().size(), 1u) << log.text();
        EXPECT_TRUE(log.contains(std::string(row.className) + ": not built yet")) << log.text();
        // The missing factory has to be noticed before any sheet is loaded, since no close would
        // follow to free it.
        for (const char* sheet : row.sheets) {
            EXPECT_FALSE(sheetLoaded(sheet)) << sheet;
        }
    }
}

TEST_F(GameWorldTest, TheShopPairKeepsItsSharedSheetAndMapInputWhileEitherIsOpen) {
    setMapInput(true);
    // Both windows use the sheet "shopui" and hold map input off. A close may free the one and
    // restore the other only when its partner is not open, and the two orders below check this
    // from either side.
    world->showTypeShop();
    EXPECT_FALSE(mapInput());
    // A category button: the shop window first, then the chooser closes.
    world->showShop(2);
    world->hideTypeShop();
    EXPECT_TRUE(sheetLoaded("shopui"));
    EXPECT_FALSE(mapInput());
    // The shop window's back button: the chooser first, then the window closes.
    world->showTypeShop();
    world->hideShop();
    EXPECT_TRUE(sheetLoaded("shopui"));
    EXPECT_FALSE(mapInput());
    // The last of the two to close does both jobs: the sheet goes and the map gets its input back.
    world->hideTypeShop();
    EXPECT_FALSE(sheetLoaded("shopui"));
    EXPECT_TRUE(mapInput());

    // From the HUD's "get" buttons map input stays as it was, and the close turns it on.
    setMapInput(false);
    world->showShop(1);
    EXPECT_FALSE(mapInput());
    world->hideShop();
    EXPECT_TRUE(mapInput());
}

TEST_F(GameWorldTest, ClosingADialogThatIsNotOpen) {
    // Most closes still free their sheets and give the map its input back.
    lumen::ImgMgr::getSingleton().addSpriteFrames("labui");
    // Off before each close, so that a true afterwards must come from that close.
    setMapInput(false);
    world->hideLabUI();
    EXPECT_FALSE(sheetLoaded("labui"));
    EXPECT_TRUE(mapInput());
    setMapInput(false);
    world->hideSettingUI();
    EXPECT_TRUE(mapInput());

    // The HUD's close does nothing at all; the battle HUD's only turns map input on.
    lumen::ImgMgr::getSingleton().addSpriteFrames("attackui");
    setMapInput(false);
    world->hideMainUI();
    EXPECT_FALSE(mapInput());
    world->hideFightUI();
    EXPECT_TRUE(mapInput());
    // Neither of the two closes above freed this sheet, although the battle HUD's did act on map
    // input.
    EXPECT_TRUE(sheetLoaded("attackui"));
}

TEST_F(GameWorldTest, AListThatTwoWindowsShareStaysWithTheOpenOne) {
    world->showHeroUI2();
    DialogList* const cards = world->list(ListId::ViewCard);
    ASSERT_TRUE(cards);
    // An ordinary close of a form that is not open still cleans up, as the labui case shows. Here
    // that must stop short of the card list, because the other hero window is using it.
    world->hideHeroUI();  // the older hero window is not open
    EXPECT_EQ(world->list(ListId::ViewCard), cards);
    world->hideHeroUI2();
    EXPECT_EQ(world->list(ListId::ViewCard), nullptr);
}

TEST_F(GameWorldTest, TheShopOpensOnItsCategoryScrolledWhereTheTutorialPoints) {
    struct Case {
        int step;
        int subStep;
        float offset;
    };
    // The step and the sub-step have to match together: 8 with 20 scrolls by -200, while 8 with 10
    // stays at 0. A negative offset moves the content to the left, which brings later items into
    // view.
    const Case cases[] = {{8, 20, -200}, {19, 20, -200}, {27, 20, -400}, {25, 10, 0}, {8, 10, 0}, {999, 0, 0}};
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tutorial at " << c.step << ", " << c.subStep);
        // Set before the shop opens, because the scroll position is chosen during the opening.
        fort::GuideMgr::getSingleton().refresh(c.step, c.subStep);
        world->showShop(3);
        EXPECT_EQ(state.m_shopTab, 3);
        StubList* const catalogue = stubList(ListId::ViewShop);
        ASSERT_TRUE(catalogue);
        EXPECT_EQ(catalogue->args.shopCategory, 3);
        // Categories count from 1 and the stored lists from 0, so category 3 is found at index 2.
        EXPECT_EQ(catalogue->args.catalogue, state.m_shopLists[2]);
        EXPECT_FLOAT_EQ(catalogue->scrollView()->contentOffset().x, c.offset);
        // Closed in every round; an open shop would be kept as it is and the next step would find
        // the old offset.
        world->hideShop();
    }
}

TEST_F(GameWorldTest, TheTroopBarIsAsWideAsTheWindowLessNinety) {
    // The size must be set before the opening, when the width is worked out: 1136 - 90 = 1046,
    // with the height staying at 100.
    director().setWindowSize(engine::Size(1136, 640));
    world->showFightUI();
    ASSERT_TRUE(stubList(ListId::ViewFight));
    EXPECT_EQ(stubList(ListId::ViewFight)->args.size, engine::Size(1046, 100));
}

TEST_F(GameWorldTest, TheAttackMenuLoadsTheLogSheetBetweenItsFirstTwoLists) {
    std::map<ListId, bool> loadedAtMaking;
    // Notes for each list whether the sheet was there at the moment the list was asked for; after
    // the opening it would be too late to tell.
    onList = [&loadedAtMaking](ListId id) { loadedAtMaking[id] = sheetLoaded("attackmsg"); };
    world->showAttackUI();
    // The first list is made without the sheet and the second with it, so the load has to sit
    // between the two. Loading it along with the dialog's other sheets would fail here.
    EXPECT_FALSE(loadedAtMaking[ListId::ViewAttack]);
    EXPECT_TRUE(loadedAtMaking[ListId::ViewAttackMsg]);
    EXPECT_EQ(listOrder, (std::vector<ListId>{ListId::ViewAttack, ListId::ViewAttackMsg, ListId::ViewAttackHero}));
}

}  // namespace

namespace {

TEST_F(GameWorldTest, TheBarracksScreenSettlesOnlyForASelectedBarracks) {
    struct Case {
        const char* name;
        int barrackIndex;  // -2: no building selected
        bool settles;
    };
    const Case cases[] = {{"a barracks", 0, true}, {"no barracks", -1, false}, {"nothing selected", -2, false}};
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    // A table of this test's own, filled from two lines of text, so the result does not depend on
    // the shipped building data.
    fort::BuildingMgr table;
    const std::string text = "ID,BuildingType\n30201,2\n";
    table.reloadFromMem(text.data(), text.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fort::UserBuildingInfo record;
        record.bid = 30201;
        record.barrackIndex = c.barrackIndex;
        // Declared after the record it will point to, so the building goes first at the end of
        // each round and never outlives its record.
        const engine::RefPtr<fort::Building> barracks = table.newBuilding(30201, nullptr);
        barracks->record = &record;
        fort::PlayerScene::getSingleton().curBuilding = c.barrackIndex == -2 ? nullptr : barracks.get();
        // Any value but 0 would do: the barracks screen has to bring it to 0, and the other two
        // cases must leave the 5 untouched.
        state.m_barrackGoldDelta = 5;
        world->showBarrackUI();
        EXPECT_EQ(state.m_barrackGoldDelta, c.settles ? 0 : 5) << "the pending money starts afresh";
        world->hideBarrackUI();
        // The scene is a singleton and would keep pointing to a building that ends with this
        // round, so the selection is cleared first.
        fort::PlayerScene::getSingleton().curBuilding = nullptr;
    }
}

}  // namespace
