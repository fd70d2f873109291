/*
 * Runs the clan chat window, whose list is fed from two sides. Server lines are asked for with
 * requestAllianceChat and announced by a notification, while the player's own lines go straight
 * into ClanMgr through addOwnLine. Both ways end in refreshList, which has the host's ViewChat
 * reload. Opening the window and each poll that goes through empty m_chat just before asking, so
 * the two steps belong together. The timers and the slide hold the window weakly, because they can
 * fire after it has gone.
 */
#include "screens/clan/ChatUI.h"

#include <string>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/gui/EditBox.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/KeyValueStore.h"
#include "fort/clan/ChatLine.h"
#include "fort/clan/ClanMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "screens/clan/ChatRules.h"
#include "screens/clan/ClanScreens.h"
#include "screens/clan/ViewChat.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "shell/MsgUI_break.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIInput.h"
#include "ui/UIThreeImage2.h"

namespace {

using clan_screens::at;
using clan_screens::frameOf;

constexpr float kPanelHeight = 640;
constexpr const char* kPollTimer = "chat poll";
constexpr const char* kReloadTimer = "chat reload";

fort::ClanMgr& clans() {
    return fort::ClanMgr::getSingleton();
}

// Whether an ask for the chat is still in the request queue.
bool chatAskQueued() {
    for (const fort::HttpClient::_RequestNode& node : fort::HttpClient::getSingleton().requests()) {
        // rfind with position 0 is a prefix test. The trailing & is part of it, so that ctrl=110
        // does not count as ctrl=11.
        if (node.path == "clanctrl.php" && node.params.rfind("ctrl=11&", 0) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

ChatUI* ChatUI::create() {
    return engine::createInitialized<ChatUI>();
}

ChatUI::~ChatUI() {
    // Pairs with addListener in init: the manager was given this window's address, which must not
    // stay registered once the window is destroyed.
    fort::NotifyListenerMgr::getSingleton().removeListener(this);
}

bool ChatUI::init() {
    if (!UIForm::init()) {
        return false;
    }
    fort::NotifyListenerMgr::getSingleton().addListener(this);
    addLayout();
    setPosition(clan_screens::centredOrigin(960, kPanelHeight));
    clans().m_chat.clear();
    fort::HttpClient::getSingleton().requestAllianceChat(clans().m_myClanId);
    schedule(
        kPollTimer, [window = engine::WeakPtr<ChatUI>(this)](float) {
            if (ChatUI* const live = window.get()) {
                live->poll();
            }
        },
        kPollSeconds);
    showFX(position());
    setMe_ModalForm();
    return true;
}

void ChatUI::addLayout() {
    clan_screens::stretched(*this, nullptr, "ui_main_back_big", 960, 0, 0);
    clan_screens::stretched(*this, nullptr, "ui_main_back_big2", 930, 15, 520);
    clan_screens::stretched(*this, nullptr, "ui_chat_img_back", 500, 30, 30);
    chatInput = at(addInput(engine::Size(450, 43), frameOf("ui_chat_input_back")), 55, 38);
    if (chatInput && chatInput->editBox) {
        chatInput->editBox->setPlaceholder("请输入您想说的……");
        chatInput->editBox->setMaxLength(kMaxLineLength);
    }
    sendButton = at(addButton(frameOf("ui_chat_btn_send"), this, &ChatUI::pressSend, 0), 550, 35);
    requestButton = at(addButton(frameOf("ui_chat_btn_request"), this, &ChatUI::pressRequest, 0), 700, 35);
    clanTab = at(addButton(frameOf("ui_chat_btn_bhdh"), this, &ChatUI::pressBHDH, 0), 20, kPanelHeight - 68);
    clanTabLit = at(addImage(frameOf("ui_chat_btn_bhdh_l"), 0), 20, kPanelHeight - 74);
    // The clan tab starts as the selected one, so its lit picture shows and its button is hidden,
    // the same state pressBHDH sets.
    clan_screens::setShown(clanTab, false);
    closeButton = at(addButton(frameOf("ui_btn_close"), this, &ChatUI::menuCloseCallback, 0), 890, 575);
}

bool ChatUI::onNotify(int id) {
    if (id == fort::NotifyId::ClanChatArrived) {
        reloadSoon();
    }
    return true;
}

void ChatUI::reloadSoon() {
    // An answer raises this for each of its lines, all in one frame: the
    // list is rebuilt once, at the next frame, not once per line.
    if (isScheduled(kReloadTimer)) {
        return;
    }
    // The timer's name is what the check above looks for, so both must use kReloadTimer. A delay
    // of 0 puts the rebuild after the notifications of the current frame.
    scheduleOnce(
        kReloadTimer,
        [window = engine::WeakPtr<ChatUI>(this)](float) {
            if (ChatUI* const live = window.get()) {
                live->refreshList();
            }
        },
        0);
}

// Does nothing while the host has no viewChat, so it may run before the list is attached or after
// it has been removed.
void ChatUI::refreshList() const {
    GameWorld* const world = clan_screens::host();
    if (world && world->viewChat) {
        world->viewChat->refresh();
    }
}

// Lines are cleared only together with a new ask that can refill them. A skipped poll, without a
// clan or with an ask still queued, leaves the held lines as they are.
void ChatUI::poll() {
    const int clanid = clans().m_myClanId;
    if (clanid == 0 || chatAskQueued()) {
        return;
    }
    clans().m_chat.clear();
    fort::HttpClient::getSingleton().requestAllianceChat(clanid);
}

// A missing entry reads as empty text, which pressSend ignores.
std::string ChatUI::typedText() const {
    return chatInput && chatInput->editBox ? chatInput->editBox->text() : std::string();
}

void ChatUI::clearEntry() {
    if (chatInput && chatInput->editBox) {
        chatInput->editBox->setText("");
    }
}

// The line must be in the clan state before refreshList runs, because the list is reloaded from
// there. The entry is emptied for both kinds of line, so a troop request also wipes text that was
// typed but not sent.
void ChatUI::addOwnLine(const std::string& text, int chattype) {
    const fort::UserInfo& me = fort::LogicInfo::getSingleton().m_myInfo;
    fort::ChatInfo line;
    line.clanid = clans().m_myClanId;
    line.uid = me.uid;
    line.uname = me.uname;
    line.userlevel = me.curlevel;
    line.chat = text;
    line.chattype = chattype;
    // The 30-line bound holds for troop requests too.
    clans().addChat(line);
    refreshList();
    clearEntry();
}

// The three refusals differ: empty text is ignored, a player without a clan gets a notice, and
// malformed text is only logged. In each case the typed text stays, since only addOwnLine clears
// the entry.
void ChatUI::pressSend(engine::Ref*) {
    const std::string text = typedText();
    if (text.empty()) {
        return;
    }
    if (clans().m_myClanId == 0) {
        MsgUI_break::show(MsgUI_break::kNotice, chat_rules::kNoClanText, nullptr, MsgUI_break::kRetryNone);
        return;
    }
    if (!fort::chat_line::isWellFormed(text)) {
        engine::logWarning("a chat line that is not UTF-8 is not sent");
        return;
    }
    // The bounded line is used both for sending and for the own copy, so the list shows the text
    // that was sent.
    const std::string line = fort::chat_line::bounded(text);
    fort::HttpClient::getSingleton().sendAllianceChat(clans().m_myClanId, line);
    addOwnLine(line, fort::ChatInfo::kText);
}

void ChatUI::pressRequest(engine::Ref*) {
    if (clans().m_myClanId == 0) {
        return;
    }
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    const std::string key = chat_rules::lastRequestKey(state.m_myInfo.uid);
    const int now = state.serverTime();
    // An account with no stored time reads 0, which lies far more than 900 s back, so its first
    // request passes. With last = 1000 and now = 1300, since is 300 and the refusal shows 10
    // minutes 0 seconds.
    const chat_rules::RequestWait wait = chat_rules::troopRequestWait(now, store.getInteger(key, 0));
    if (!wait.allowed) {
        MsgUI_break::show(MsgUI_break::kNotice, chat_rules::waitText(wait), nullptr, MsgUI_break::kRetryNone);
        return;
    }
    fort::HttpClient::getSingleton().sendAllianceRequest(chat_rules::kRequestText);
    addOwnLine(chat_rules::kRequestText, fort::ChatInfo::kTroopRequest);
    // The time is stored only once a request has gone out, so pressing again during the wait does
    // not lengthen it. It is the same now that was checked above, on the server's clock.
    store.setInteger(key, now);
    // Written out at once, so that the wait also holds after the app is restarted.
    store.flush();
}

void ChatUI::pressGGLT(engine::Ref*) {
    clan_screens::setShown(publicTab, false);
    clan_screens::setShown(publicTabLit, true);
    clan_screens::setShown(clanTab, true);
    clan_screens::setShown(clanTabLit, false);
}

// Each tab is a button and a lit picture, of which one shows at a time. publicTab and publicTabLit
// are null here, so setShown has to accept null.
void ChatUI::pressBHDH(engine::Ref*) {
    clan_screens::setShown(publicTab, true);
    clan_screens::setShown(publicTabLit, false);
    clan_screens::setShown(clanTab, false);
    clan_screens::setShown(clanTabLit, true);
}

void ChatUI::showFX(engine::Vec2) {}

void ChatUI::closeFX() {
    dialog_slide::slideOut(*this, engine::Vec2(-clan_screens::windowSize().width, position().y),
                           [window = engine::WeakPtr<ChatUI>(this)] {
                               if (ChatUI* const live = window.get()) {
                                   live->close();
                               }
                           });
}

void ChatUI::close() {
    if (GameWorld* const world = clan_screens::host()) {
        world->hideChatUI();
    }
}

void ChatUI::menuCloseCallback(engine::Ref*) {
    GameWorld* const world = clan_screens::host();
    if (!world) {
        return;
    }
    if (world->assistUI) {
        world->hideAssistUI();
    }
    // Comes last: nothing of this window is used after the host has been told to hide it.
    world->hideChatUI();
}
