#pragma once

namespace fort {
class Building;
}

// What the message box does to the rest of the game when the player answers
// it: the operations of the player state, the map scene, the dialog host and
// the other screens that its buttons carry out, by message type. The box
// keeps its own state (type, extra code, price, open flag) in the player
// state and reads the player's money there; everything else goes through
// this interface, so that the box's rules can be shown case by case with a
// recording stand-in (tests) and carried out by the game (GameMsgBox).
class MsgBoxGame {
public:
    virtual ~MsgBoxGame() = default;

    // ----- the map scene -------------------------------------------------------
    // The scene's current building, and whether it has its player-state record.
    virtual fort::Building* curBuilding() const = 0;
    virtual bool hasRecord(const fort::Building* building) const = 0;
    // The own building that finishes soonest and its gem price (countFastBuildingGem).
    virtual fort::Building* fastestBuilding(int& gems) const = 0;
    // The gem price to finish the current building (countCurBuildingGem).
    virtual int curBuildingGems() const = 0;
    virtual int wallLinePrice() const = 0;
    virtual void upgradeWallLine() = 0;
    // The selection ends (the context bar closes).
    virtual void deselect() = 0;

    // ----- the player state ------------------------------------------------------
    // Gems for gold or grain; false when gems are short (the box of type -2 opens).
    virtual bool buyGold(int gems) = 0;
    virtual bool buyOil(int gems) = 0;
    // The building operations: 1 done, else a refusal code (missing amount out).
    virtual int upLevel(fort::Building* building, int& missing) = 0;
    virtual int buildBuilding(fort::Building* building, int& missing) = 0;
    virtual int removeBuilding(fort::Building* building, int& missing) = 0;
    // Finishes the job for gems; too few gems open the box of type -2.
    virtual void fastBuilding(fort::Building* building) = 0;
    virtual void cancelBuild(fort::Building* building) = 0;
    // Researches the next level of the soldier kind the soldier dialogs show.
    virtual void researchSelectedSoldier() = 0;
    virtual void stopAttack() = 0;
    virtual int findGold() const = 0;
    virtual void findAttackUser() = 0;
    // Counter-attacks the attacker of the defence-log entry of that log id;
    // false (nothing done, logged) when the list no longer has it.
    virtual bool attackBack(int logid) = 0;
    virtual void stopReplay() = 0;
    virtual void goHome() = 0;
    // Dissolves the own clan when the player leads it, else leaves it.
    virtual void leaveClan() = 0;
    virtual void buyChosenHero() = 0;
    virtual void buyStamina() = 0;

    // ----- the application ---------------------------------------------------------
    // The quit confirmation's steps: the state reset, the end, the platform told.
    virtual void quit() = 0;
    // The end without those steps.
    virtual void endApplication() = 0;
    // The boot scene's background and foreground rules at once.
    virtual void restartBoot() = 0;

    // ----- screens -------------------------------------------------------------------
    virtual void showShop(int category) = 0;
    // The skill re-roll and card draw dialogs close when open.
    virtual void closeCardDialogs() = 0;
    virtual void hideFightUI() = 0;
    virtual void showScoreUI() = 0;
    virtual void hideAttackUI() = 0;
    virtual void showChgScene(int mode) = 0;
    virtual void hideReplayUI() = 0;
    virtual void showMainUI() = 0;
    // After a research paid with gems: the laboratory redrawn, the soldier dialog closed.
    virtual void afterResearch() = 0;
    // The shop's gold and grain rows after a purchase.
    virtual void refreshShopMoneyRows() = 0;
    // The HUD shows the next stored mail.
    virtual void showOldMsg() = 0;
};
