// The message box: its layout, how it opens and fills, and its slides. What
// its buttons do by type is in MsgUI_breakRules.cpp.

#include "shell/MsgUI_break.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "fort/building/Building.h"
#include "fort/guide/GuideMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/table/CellNumber.h"
#include "lumen/text/CheckedFormat.h"
#include "lumen/text/ViewStringMgr.h"
#include "shell/DialogSlide.h"
#include "shell/GameMsgBox.h"
#include "shell/GameWorld.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace {

constexpr float kAnswerX = 330;  // OK of a confirmation
constexpr float kNoticeX = 180;  // OK of a notice, alone
constexpr float kCancelX = 60;
constexpr float kButtonY = 40;
constexpr int kRunningSceneZ = 20;

// Borrowed, never deleted here, so whoever sets it must keep it alive or set null again; null
// makes game() fall back to the real one.
MsgBoxGame* s_game = nullptr;

// Notices show OK alone, centred.
bool isNotice(int type) {
    // A type left out of this list gets a cancel button next to OK when showAnswer lays it out.
    constexpr int kNotices[] = {107, 109, 110, 113, 114, 116, 123, 124, 125, 129, 131};
    return std::find(std::begin(kNotices), std::end(kNotices), type) != std::end(kNotices);
}

// Types that can arise outside the main scene stand on the running scene.
bool standsOnRunningScene(int type) {
    // kAccountFailure is not listed because its place depends on whether a dialog host exists,
    // which show tests itself.
    return type == MsgUI_break::kNetworkFailed || type == MsgUI_break::kBootNotice;
}

engine::SpriteFrame* frame(const char* name) {
    return lumen::ImgMgr::getSingleton().getFrame(name);
}

const std::string& viewText(const char* key) {
    return lumen::ViewStringMgr::getSingleton().getValue(key);
}

engine::Size windowSize() {
    return engine::Director::instance().visibleSize();
}

// A box of its own on the running scene, outside the dialog host.
MsgUI_break* openOnRunningScene() {
    engine::Scene* const scene = engine::Director::instance().runningScene();
    if (!scene) {
        return nullptr;
    }
    // Loaded before the box is created, since init asks for its frames by name while it runs.
    lumen::ImgMgr::getSingleton().addSpriteFrames("msg");
    MsgUI_break* const box = MsgUI_break::create();
    if (box) {
        scene->addChild(box, kRunningSceneZ);
    }
    return box;
}

}  // namespace

int MsgUI_break::s_shows = 0;

MsgUI_break* MsgUI_break::create() {
    return engine::createInitialized<MsgUI_break>();
}

MsgUI_break::~MsgUI_break() = default;

void MsgUI_break::setGame(MsgBoxGame* game) {
    s_game = game;
}

MsgBoxGame& MsgUI_break::game() {
    // Built on the first call, even when another game has been set, and kept from then on.
    static GameMsgBox real;
    return s_game ? *s_game : real;
}

// Builds the widgets, starts the slide to the centre and fills in the text for a box opened
// without show. Each widget is tested before use because adding it may give null; the later
// setters repeat those tests.
bool MsgUI_break::init() {
    if (!UIForm::init()) {
        return false;
    }
    m_panel = addThreeImage2(frame("msg_break_back"), kPanelWidth, engine::Rect(42, 0, 1, kPanelHeight), 0);
    // Without a panel the nominal height still gives the close button and the centring a usable
    // value.
    const float panelHeight = m_panel ? m_panel->getHeight() : kPanelHeight;
    m_closeButton = addButton(frame("ui_btn_close"), this, &MsgUI_break::menuCloseCallback, 0);
    if (m_closeButton) {
        const engine::Size size = m_closeButton->contentSize();
        m_closeButton->setPosition(kPanelWidth - 10 - size.width, panelHeight - 7 - size.height);
    }
    okButton = addButton(frame("msg_ok"), this, &MsgUI_break::menuOKCallback, 0);
    if (okButton) {
        okButton->setPosition(kAnswerX, kButtonY);
    }
    cancelButton = addButton(frame("msg_cancel"), this, &MsgUI_break::menuCloseCallback, 0);
    if (cancelButton) {
        cancelButton->setPosition(kCancelX, kButtonY);
    }
    payButton = addButton(frame("msg_moneybtn"), this, &MsgUI_break::buyGem, 0);
    if (payButton) {
        payButton->setPosition(180, 50);
        // The pay button and its price start hidden; setButtons later shows or hides the two
        // together.
        payButton->setVisible(false);
    }
    priceLabel = addImgBMFont("500", 24, 300, lumen::MapFont2::kAlignCenter, 10);
    if (priceLabel) {
        priceLabel->setString("500");
        priceLabel->setPosition(110, 80);
        priceLabel->setVisible(false);
    }
    textLabel = addImgBMFont("", 32, 400, lumen::MapFont2::kAlignLeft, 1);
    if (textLabel) {
        textLabel->setPosition(60, 250);
    }
    const engine::Size window = windowSize();
    // The casts keep the box on whole coordinates: a window 1281 wide leaves 707, and half of that
    // becomes 353, not 353.5.
    showFX(engine::Vec2(static_cast<float>(static_cast<int>(window.width - kPanelWidth) / 2),
                        static_cast<float>(static_cast<int>(window.height - panelHeight) / 2)));
    // When show creates the box, the player state still holds the previous message's type at this
    // point; whatever this writes, fill then replaces with the new message.
    refreshMsg();
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    if (guide.activeBtn()) {
        guide.setActiveBtn(nullptr);
    }
    setMe_ModalForm();
    return true;
}

void MsgUI_break::onExit() {
    // Whatever way the box went, it is not on screen any more.
    fort::LogicInfo::getSingleton().m_msgBoxOpen = false;
    UIForm::onExit();
}

void MsgUI_break::show(int type, const std::string& text, engine::Node* /*parent*/, int extra) {
    GameWorld* const host = GameWorld::current();
    MsgUI_break* box = nullptr;
    // With a host present, kAccountFailure is shown like the other types through the host; the
    // running scene only serves it before that.
    if (standsOnRunningScene(type) || (type == kAccountFailure && !host)) {
        box = openOnRunningScene();
    } else if (host) {
        // A box sliding out would take the new message with it: it goes at
        // once and a new box opens.
        if (host->msgUI_break && host->msgUI_break->isClosing()) {
            host->hideMsgUI_break();
        }
        host->showMsgUI_break();
        box = host->msgUI_break.get();
    }
    if (!box) {
        // Leaving here changes nothing in the player state and does not count as a show, so the
        // type and extra code of the last message stay as they were.
        engine::logWarning("message box %d not shown: no dialog host yet (%s)", type, text.c_str());
        return;
    }
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    // Set only after a box that was sliding out has been taken away, because onExit clears this
    // flag and would otherwise undo it.
    state.m_msgBoxOpen = true;
    state.m_msgBoxType = type;
    state.m_msgBoxExtra = extra;
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    if (guide.activeBtn()) {
        guide.setActiveBtn(nullptr);
    }
    // Counted only once there is a box to fill, so a message that could not be shown is not
    // mistaken for a follow-up.
    ++s_shows;
    box->fill(type, text);
}

void MsgUI_break::fill(int type, const std::string& text) {
    // An open box is filled again for a new message, so the building of an earlier no-worker
    // message must not linger for the pay button.
    busyBuilding.reset();
    if (type < 0) {
        showShortage(type, text);
    } else {
        showAnswer(type, text);
    }
}

void MsgUI_break::showShortage(int type, const std::string& text) {
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    switch (type) {
        case kNoGold:
        case kNoOil: {
            // Only the pay button is shown here; a player who will not pay leaves by the close
            // button in the corner, which shares its callback with cancel.
            setButtons(false, false, true);
            setText(lumen::formatText(viewText(type == kNoGold ? "msg_nogold" : "msg_nooil"), text));
            // The text does double duty: "500" goes into the sentence as it stands and is read
            // back here as the number 500 to work out the gem price.
            const int missing = lumen::readCellNumber(text.c_str()).value;
            state.m_msgBoxGems = fort::LogicInfo::countOther2Gem(missing);
            setPrice(state.m_msgBoxGems);
            return;
        }
        case kNoGems:
            setButtons(true, true, false);
            setText(viewText("msg_nogem"));
            return;
        case kNoWorker: {
            setButtons(false, false, true);
            setText(viewText("msg_noworker"));
            int gems = 0;
            // The call returns the building and writes its price into gems. With no building
            // found, the price is set to 0 whatever gems holds.
            busyBuilding = game().fastestBuilding(gems);
            state.m_msgBoxGems = busyBuilding ? gems : 0;
            setPrice(state.m_msgBoxGems);
            return;
        }
        default:
            // A refusal the box has no words for (the upgrade's "cannot stand
            // here"): shown as a plain message, never as a price to pay.
            showAnswer(kPlain, text);
            // Only the look is that of kPlain; the player state keeps the refusal's own negative
            // type, as show stored it.
            return;
    }
}

void MsgUI_break::showAnswer(int type, const std::string& text) {
    setText(text);
    const bool notice = isNotice(type);
    setButtons(true, !notice, false);
    if (okButton) {
        // The position is set in both cases, since a reused box may still have OK where an earlier
        // notice put it.
        okButton->setPosition(notice ? kNoticeX : kAnswerX, kButtonY);
    }
}

// Works from the type in the player state, so an opener that does not use show must store the type
// before the box is created or call this afterwards.
void MsgUI_break::refreshMsg() {
    switch (fort::LogicInfo::getSingleton().m_msgBoxType) {
        case kQuit:
            setText(viewText("msg_quit"));
            setButtons(true, true, false);
            break;
        case kCancelBuild:
            setText(viewText("msg_break"));
            setButtons(true, true, false);
            break;
        case kFinishNow:
            setText(viewText("msg_speed"));
            setButtons(false, false, true);
            // The price is worked out from the current building and only displayed; m_msgBoxGems
            // is not written here, unlike in the shortage messages.
            setPrice(game().curBuildingGems());
            break;
        case kEndBattle:
            setText(viewText("msg_end_battle"));
            setButtons(true, true, false);
            break;
        // The remaining types have no text of their own here, so the box is left as it is.
        default:
            break;
    }
}

void MsgUI_break::setText(const std::string& text) {
    if (textLabel) {
        textLabel->setString(text);
    }
}

void MsgUI_break::setButtons(bool answer, bool cancel, bool pay) {
    if (okButton) {
        okButton->setVisible(answer);
    }
    if (cancelButton) {
        // Cancel never stands without OK: setButtons(false, true, true) would still hide it.
        cancelButton->setVisible(answer && cancel);
    }
    if (payButton) {
        payButton->setVisible(pay);
    }
    if (priceLabel) {
        priceLabel->setVisible(pay);
    }
}

void MsgUI_break::setPrice(int gems) {
    if (priceLabel) {
        priceLabel->setString(lumen::formatText("%d", gems));
    }
}

void MsgUI_break::showFX(engine::Vec2 target) {
    // Start and target share the same x, so the box moves straight down from the window's full
    // height.
    dialog_slide::slideIn(*this, engine::Vec2(target.x, windowSize().height), target);
}

void MsgUI_break::closeFX() {
    // Set before the slide starts, so that a show during it replaces this box instead of filling
    // one that is about to vanish.
    m_closing = true;
    dialog_slide::slideOut(*this, engine::Vec2(position().x, -windowSize().height), [this] { close(); });
}

void MsgUI_break::close() {
    // Read before the removal, which may destroy the box; after removeNow this method uses no
    // member of it.
    const int type = fort::LogicInfo::getSingleton().m_msgBoxType;
    removeNow();
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    // After the quit and refused-name messages the tutorial step is not shown again, whatever the
    // step.
    if (type != kQuit && type != kNameRefused && guide.step <= 15) {
        guide.refresh(guide.step, guide.subStep);
    }
}

void MsgUI_break::removeNow() {
    GameWorld* const host = GameWorld::current();
    // The host is asked only when the box is the one it holds; a box on the running scene is
    // unknown to the host and detaches itself from its parent.
    if (host && host->msgUI_break.get() == this) {
        host->hideMsgUI_break();
    } else {
        removeFromParent();
    }
}
