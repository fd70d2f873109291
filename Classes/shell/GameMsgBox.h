/*
 * Turns what the player chose in a message box into calls on the game, behind an interface that
 * lets the box work without naming the game's own classes. The overrides fall into questions the
 * box asks before it shows a price, orders that spend or change something, and screen changes that
 * follow an order. The class has no fields, so nothing is remembered here between a question and
 * the order after it.
 */
#pragma once

#include "shell/MsgBoxGame.h"

// The message box's answers carried out by the game: the player state, the
// map scene, the boot scene's rules and the dialog host that the scene knows.
class GameMsgBox : public MsgBoxGame {
public:
    fort::Building* curBuilding() const override;
    bool hasRecord(const fort::Building* building) const override;
    // The building comes back as the result and its gem figure through `gems`, so one call answers
    // both.
    fort::Building* fastestBuilding(int& gems) const override;
    int curBuildingGems() const override;
    int wallLinePrice() const override;
    void upgradeWallLine() override;
    void deselect() override;

    bool buyGold(int gems) override;
    bool buyOil(int gems) override;
    // Building orders answer twice: the returned int, and a second int written through `missing`.
    int upLevel(fort::Building* building, int& missing) override;
    int buildBuilding(fort::Building* building, int& missing) override;
    int removeBuilding(fort::Building* building, int& missing) override;
    void fastBuilding(fort::Building* building) override;
    void cancelBuild(fort::Building* building) override;
    void researchSelectedSoldier() override;
    void stopAttack() override;
    int findGold() const override;
    void findAttackUser() override;
    bool attackBack(int logid) override;
    void stopReplay() override;
    void goHome() override;
    void leaveClan() override;
    void buyChosenHero() override;
    void buyStamina() override;

    void quit() override;
    void endApplication() override;
    void restartBoot() override;

    void showShop(int category) override;
    void closeCardDialogs() override;
    void hideFightUI() override;
    void showScoreUI() override;
    void hideAttackUI() override;
    void showChgScene(int mode) override;
    void hideReplayUI() override;
    void showMainUI() override;
    void afterResearch() override;
    void refreshShopMoneyRows() override;
    void showOldMsg() override;
};
