#pragma once

#include <string>

#include "engine/base/WeakPtr.h"
#include "ui/UIForm.h"

class MsgBoxGame;
class UIImgBMFont;
class UIThreeImage2;

namespace engine {
class Node;
}
namespace fort {
class Building;
}

// The one message box of the game: every refusal, shortage, confirmation and
// notice that the player must answer, by message type. Negative types are
// shortages and offer to pay the difference with gems (-1 no free worker, -2
// too few gems, -3 too little gold, -4 too little grain); types from 0 up are
// confirmations (OK and cancel) and notices (OK alone). The box carries out
// what its buttons mean for each type (MsgUI_breakRules.cpp), so openers pass
// only a type, a text and an extra code naming the action to retry once paid.
//
// The state lives in the player state: m_msgBoxType, m_msgBoxExtra, m_msgBoxGems
// and m_msgBoxOpen (set while a box is on screen). The box stands in the
// dialog host at z 60 (GameWorld::showMsgUI_break); types 116 and 125, which
// can arise outside the main scene, stand on the running scene at z 20, as
// does 131 while there is no host yet.
class MsgUI_break : public UIForm {
public:
    static constexpr int kPanelWidth = 574;
    static constexpr int kPanelHeight = 366;
    static constexpr float kSlideSeconds = 0.5f;

    // Message types the box names.
    enum Type {
        kNoWorker = -1,
        kNoGems = -2,
        kNoGold = -3,
        kNoOil = -4,
        kPlain = 0,
        kQuit = 100,
        kCancelBuild = 101,
        kNoGoldInfo = 102,  // stored before a -3 box; read by nothing
        kFinishNow = 104,
        kNoGemsInfo = 105,  // stored before a -2 box; also an empty box of its own
        kEndBattle = 106,
        kBought = 107,
        kShieldUp = 108,
        kNoSoldiers = 109,
        kRestart = 110,
        kReplayOver = 113,
        kNotice = 114,
        kLeaveClan = 115,
        kNetworkFailed = 116,
        kBuyGoldTenth = 117,
        kBuyGoldHalf = 118,
        kBuyGoldFull = 119,
        kBuyOilTenth = 120,
        kBuyOilHalf = 121,
        kBuyOilFull = 122,
        kNameRefused = 123,
        kMail = 124,
        kBootNotice = 125,
        kNoSouls = 126,
        kBuyHero = 127,
        kAttackRefused = 129,
        kWallLine = 130,
        kAccountFailure = 131,
        kBuyStamina = 132,
    };

    // Extra codes of the shortage types: the action the pay button retries.
    enum Retry {
        kRetryNone = -1,
        kRetryUpgrade = 0,
        kRetryBuild = 1,
        kRetrySearch = 2,
        kRetryResearch = 3,
        kRetryRemove = 4,
        kRetryWallLine = 6,
    };

    static MsgUI_break* create();
    ~MsgUI_break() override;
    bool init() override;
    void onExit() override;

    // Opens the box, or fills the open one anew: type, text (for -3 and -4
    // the missing amount in decimal), extra code. The parent node is not used.
    static void show(int type, const std::string& text, engine::Node* parent, int extra);
    // What the box does is carried out by this; null: the game itself. For tests.
    static void setGame(MsgBoxGame* game);

    // The text and buttons of a box opened without show (Back key, 101, 104, 106).
    void refreshMsg();
    // Slides in from the top edge to the centre; slides out and closes.
    void showFX(engine::Vec2 target);
    void closeFX();
    // The slide-out has begun: the box is on its way off the screen.
    bool isClosing() const { return m_closing; }
    // End of the slide-out: the host removes the box, and the tutorial step
    // is shown again while the tutorial is at step 15 or lower.
    void close();

    void menuOKCallback(engine::Ref* sender);
    void menuCloseCallback(engine::Ref* sender);
    void buyGem(engine::Ref* sender);

    // The widgets; children of the form.
    UIImgBMFont* textLabel = nullptr;
    UIButton* okButton = nullptr;
    UIButton* cancelButton = nullptr;
    UIButton* payButton = nullptr;
    UIImgBMFont* priceLabel = nullptr;
    // The building the pay button of a no-worker box finishes at once.
    engine::WeakPtr<fort::Building> busyBuilding;

private:
    void fill(int type, const std::string& text);
    void showShortage(int type, const std::string& text);
    void showAnswer(int type, const std::string& text);
    void setText(const std::string& text);
    void setButtons(bool answer, bool cancel, bool pay);
    void setPrice(int gems);
    // Takes the box away at once, without the slide.
    void removeNow();
    // Runs an action that may open a follow-up box; true when it did (this
    // box then shows the follow-up and must not go).
    template <class Action>
    bool followsUp(Action action);
    // Button rules by type (MsgUI_breakRules.cpp).
    void onOK(int type, int extra);
    void onPay(int type, int extra);
    void retry(int extra, fort::Building* building);
    void buyMoney(int type);
    static MsgBoxGame& game();

    UIThreeImage2* m_panel = nullptr;
    UIButton* m_closeButton = nullptr;
    bool m_closing = false;
    static int s_shows;  // counts shows, to see a follow-up box
};
