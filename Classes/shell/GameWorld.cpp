/*
 * Builds and runs the main scene, and carries each dialog from its table row to the screen and
 * back. The scene's host is made by show(), and its init() registers it with the map scene before
 * the first dialog is opened. From then on open() and close() do the work for a FormId, with the
 * table row giving the fixed settings and the step structs the few extras. The slots' cells are
 * weak: the host's child list keeps a dialog alive, and the cell tells whether it is open.
 */
#include "shell/GameWorld.h"

#include <string>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/gui/ScrollView.h"
#include "engine/scene/Scene.h"
#include "fort/guide/GuideMgr.h"
#include "fort/state/LogicInfo.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/text/CheckedFormat.h"
#include "fort/scene/PlayerScene.h"
#include "shell/BuildUI.h"
#include "shell/DialogHooks.h"
#include "shell/GameLayer.h"
#include "screens/guide/GuideScreensPort.h"

GameWorld* GameWorld::create() {
    return engine::createInitialized<GameWorld>();
}

void GameWorld::show() {
    engine::Scene* const scene = engine::Scene::create();
    if (!scene) {
        engine::logError("the main scene cannot be made");
        return;
    }
    // The map touch layer below the host; a main scene without it is still
    // one with dialogs (the map is logged as missing).
    if (GameLayer* const map = GameLayer::create()) {
        scene->addChild(map, 0);
    } else {
        engine::logError("the map touch layer cannot be made; the main scene has no map");
    }
    // init() runs inside this call, so the first dialogs become children of the host before the
    // host itself is in the scene.
    GameWorld* const host = GameWorld::create();
    if (!host) {
        engine::logError("the dialog host cannot be made; the main scene has no dialogs");
    } else {
        // The same z as the map layer: the order of adding is what puts the host above it.
        scene->addChild(host, 0);
    }
    engine::Director& director = engine::Director::instance();
    // replaceScene() needs a running scene to replace, so the very first scene has to go through
    // runWithScene().
    if (director.runningScene()) {
        director.replaceScene(scene);
    } else {
        director.runWithScene(scene);
    }
}

GameWorld* GameWorld::current() {
    return fort::PlayerScene::getSingleton().gameWorld.get();
}

GameWorld::~GameWorld() {
    // A host whose init() failed early never joined the key dispatcher and has nothing to take
    // back.
    if (m_keysOn) {
        engine::KeyDispatcher::instance().removeHandler(this);
    }
}

bool GameWorld::init() {
    if (!engine::Layer::init()) {
        // A host that failed is not kept by the map scene: it dies now.
        return false;
    }
    // Known to the scene before any dialog opens, so dialogs opened during
    // start-up reach this host and not an older one.
    fort::PlayerScene::getSingleton().gameWorld = this;
    dialog_hooks::install();
    guide_screens::install();
    engine::KeyDispatcher::instance().addHandler(this);
    m_keysOn = true;
    showMainUI();
    showNotifyUI();
    makeBuildUI();
    // Every start resumes the tutorial at the start of its step; a new
    // player's starts when the creation form closes.
    if (!hasDefaultName()) {
        fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
        guide.refresh(guide.step, 0);
    }
    return true;
}

bool GameWorld::hasDefaultName() const {
    const fort::UserInfo& me = fort::LogicInfo::getSingleton().m_myInfo;
    // The default name is built from the player's own uid: uid 42 counts as unnamed only while the
    // name is exactly "uid_42". Another player's "uid_7" would count as a chosen name.
    return me.uname == lumen::formatText("uid_%d", me.uid);
}

void GameWorld::makeBuildUI() {
    // A failure here costs only the confirm buttons: init() carries on and still returns true.
    BuildUI* const form = BuildUI::create();
    if (!form) {
        engine::logWarning("BuildUI: its init failed; new buildings get no confirm buttons");
        return;
    }
    // This form has no FormId and no table row, so open() and close() never touch it and it needs
    // a cell of its own.
    m_buildUICell = form;
    form->setPosition(0, 0);
    form->setAnchorPoint(engine::Vec2(0, 0));
    addChild(form, 1);
    fort::PlayerScene::getSingleton().setBuildUI(form);
}

// ----- keys -------------------------------------------------------------------

bool GameWorld::keyPressed(engine::Key key) {
    if (key == engine::Key::Back) {
        keyBackClicked();
    } else {
        keyMenuClicked();
    }
    // True for both keys, even when Back found a box on screen and did nothing.
    return true;
}

void GameWorld::keyBackClicked() {
    // Works on the registered host, which is not `this` once a newer host has taken its place.
    GameWorld* const host = current();
    if (!host) {
        return;
    }
    // A box on screen keeps its own type: Back must not turn its OK into a quit.
    if (host->msgUI_break) {
        return;
    }
    // Set before the box is shown, because the form is made inside that call.
    fort::LogicInfo::getSingleton().m_msgBoxType = 100;
    host->showMsgUI_break();
}

// ----- the open and close protocols --------------------------------------------

UIForm* GameWorld::makeForm(const DialogRow& row) {
    // An override wins even over a row that has a factory. The row's factory is called unchecked,
    // as open() has already turned away rows with neither.
    UIForm* const made = formFactoryOverride ? formFactoryOverride(row.id) : row.factory();
    if (!made) {
        engine::logWarning("%s: its init failed; the dialog stays closed", row.className);
    }
    return made;
}

DialogList* GameWorld::makeList(const ListRow& row, const ListArgs& args) {
    // Null from here does not stop the dialog: addList() skips the list and the form opens without
    // it.
    if (!row.factory && !listFactoryOverride) {
        engine::logInfo("%s: not built yet", row.className);
        return nullptr;
    }
    DialogList* const made = listFactoryOverride ? listFactoryOverride(row.id, args) : row.factory(args);
    if (!made) {
        engine::logWarning("%s: its init failed; the list is left out", row.className);
    }
    return made;
}

bool GameWorld::open(FormId id, const OpenSteps& steps) {
    const DialogRow& row = dialogRow(id);
    // This comes before any step runs, so showing an open dialog twice has no side effects from
    // its steps.
    if (isOpen(id)) {
        return false;
    }
    if (!row.factory && !formFactoryOverride) {
        engine::logInfo("%s: not built yet", row.className);
        return false;
    }
    lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
    for (const char* const sheet : row.sheets) {
        images.addSpriteFrames(sheet);
    }
    if (steps.beforeCreate) {
        steps.beforeCreate();
    }
    UIForm* const form = makeForm(row);
    if (!form) {
        // Nothing opened; the sheets stay until a close frees them, as
        // another open dialog may share them.
        return false;
    }
    m_forms[indexOf(id)] = form;
    if (row.atOrigin) {
        form->setPosition(0, 0);
    }
    if (row.scaled) {
        form->setScale(fort::LogicInfo::getSingleton().m_uiScale);
    }
    addChild(form, row.z);
    for (std::size_t i = 0; i < row.lists.size(); ++i) {
        // A fresh copy for each list, so a size worked out for one list does not carry over to the
        // next.
        ListArgs args = steps.listArgs;
        args.size = row.lists[i].size;
        if (row.lists[i].windowWidthLess > 0) {
            const float width = engine::Director::instance().visibleSize().width;
            // The double cast drops the fraction: a visible width of 1136.5 with 100 to take off
            // gives 1036, not 1036.5.
            args.size.width = static_cast<float>(static_cast<int>(width - row.lists[i].windowWidthLess));
        }
        addList(*form, row.lists[i], args);
        if (steps.afterList) {
            // Runs even when addList() left the list out, so a step must look its list up and
            // check it for null.
            steps.afterList(i);
        }
    }
    if (steps.afterLists) {
        steps.afterLists();
    }
    // Reached only once the form exists; a dialog that could not be made leaves map input as it
    // was.
    applyMapInput(row.onOpen);
    engine::logInfo("dialog %s opened", row.className);
    return true;
}

void GameWorld::addList(UIForm& form, const ListRow& row, const ListArgs& args) {
    DialogList* const list = makeList(row, args);
    if (!list) {
        return;
    }
    m_lists[indexOf(row.id)] = list;
    if (engine::ScrollView* const view = list->scrollView()) {
        form.embeddedLayers.emplace_back(view);
    }
    // The list becomes a child of the host, not of the form. The form's scale and removal
    // therefore do not reach it, which is why it is scaled here and removed separately in
    // removeDialog().
    addChild(list, row.z);
    list->setScale(fort::LogicInfo::getSingleton().m_uiScale);
    if (row.hiddenAtOpen) {
        list->setVisible(false);
    }
}

void GameWorld::close(FormId id, const CloseSteps& steps) {
    const DialogRow& row = dialogRow(id);
    // The early and late steps run even when the dialog is not open, so they must not count on its
    // form.
    if (steps.early) {
        steps.early();
    }
    if (isOpen(id)) {
        engine::logInfo("dialog %s closed", row.className);
    }
    removeDialog(id);
    // Asked after the removal. While the partner dialog is open, both the sheets and the map input
    // stay as they are; closing the partner later frees its own row's sheets.
    const bool shared = row.sharesSheetsWith && isOpen(*row.sharesSheetsWith);
    if (!shared) {
        freeSheets(row);
        applyMapInput(row.onClose);
    }
    if (steps.late) {
        steps.late();
    }
}

void GameWorld::removeDialog(FormId id) {
    const DialogRow& row = dialogRow(id);
    engine::WeakPtr<UIForm>& cell = m_forms[indexOf(id)];
    UIForm* const form = cell.get();
    if (!form) {
        // Its lists are not open either; a list id that two forms share
        // (viewCard, viewCeFeng) may belong to the other one.
        return;
    }
    form->clearModalForm();
    removeChild(form, true);
    // Emptied by hand, so that isOpen() is false at once even if something else still holds the
    // form.
    cell.reset();
    for (const ListRow& listRow : row.lists) {
        engine::WeakPtr<DialogList>& listCell = m_lists[indexOf(listRow.id)];
        if (DialogList* const list = listCell.get()) {
            removeChild(list, true);
        }
        listCell.reset();
    }
}

void GameWorld::freeSheets(const DialogRow& row) const {
    lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
    // The freed sheets are a list of their own: a sheet that a row loads but does not name here
    // stays loaded after the close.
    for (const char* const sheet : row.freedSheets) {
        images.removeRes(sheet);
    }
}

void GameWorld::applyMapInput(MapInput input) const {
    // The flag is a plain bool and keeps no count, so the last dialog to set it decides. Keep is
    // for rows that must not disturb it.
    if (input != MapInput::Keep) {
        fort::PlayerScene::getSingleton().mapTouchEnabled = input == MapInput::On;
    }
}
