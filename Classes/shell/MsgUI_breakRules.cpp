// What the message box's OK, close and pay buttons do, by message type.
//
// A box that an action re-opens (a shortage found while carrying out the
// answer, a purchase's notice) is the same box filled anew: the follow-up is
// what stays on screen, and the answered box neither slides out nor closes.

#include <string>

#include "fort/building/Building.h"
#include "fort/guide/GuideMgr.h"
#include "fort/state/LogicInfo.h"
#include "lumen/text/CheckedFormat.h"
#include "lumen/text/ViewStringMgr.h"
#include "shell/MsgBoxGame.h"
#include "shell/MsgUI_break.h"

namespace {

// Only the check in onOK reads this price; buyStamina itself is called without an amount.
constexpr int kStaminaGems = 5;
constexpr const char* kWallLineQuestion = "提升城墙等级需要%d块金币。是否确定提升？";

fort::LogicInfo& player() {
    return fort::LogicInfo::getSingleton();
}

// Code 0 is compared with gem prices and code 1 with gold prices throughout the rules below.
int money(int code) {
    return player().getMoney(code);
}

}  // namespace

// Runs the action at once and reports whether s_shows moved meanwhile, which means show() filled
// the box again. Comparing the count, not the message type, also catches a follow-up of the same
// type. Callers use the result to leave the box standing.
template <class Action>
bool MsgUI_break::followsUp(Action action) {
    const int before = s_shows;
    action();
    return s_shows != before;
}

// ----- OK ------------------------------------------------------------------------

void MsgUI_break::menuOKCallback(engine::Ref*) {
    // Type and extra are passed by value, so a follow-up that changes the stored ones cannot alter
    // the answer being carried out.
    onOK(player().m_msgBoxType, player().m_msgBoxExtra);
}

// Each case decides for itself how the box goes: closeFX, close or removeNow. A case that calls
// show() returns without any of them, because the same box now holds the next question.
void MsgUI_break::onOK(int type, int extra) {
    MsgBoxGame& g = game();
    switch (type) {
        case kNoGems:
            // Closing the card dialogs or opening the shop may fill the box anew, so it goes only
            // if neither did.
            if (!followsUp([&g] {
                    g.closeCardDialogs();
                    g.showShop(1);
                })) {
                closeFX();
            }
            return;
        case kQuit:
        case kAccountFailure:
            g.quit();
            return;
        case kNetworkFailed:
        case kBootNotice:
            g.endApplication();
            return;
        case kCancelBuild:
            // The building is fetched once and cancelled before the selection is dropped. With
            // nothing selected the box just closes.
            if (fort::Building* const building = g.curBuilding()) {
                g.cancelBuild(building);
                g.deselect();
            }
            closeFX();
            return;
        case kEndBattle:
            g.stopAttack();
            g.hideFightUI();
            g.showScoreUI();
            closeFX();
            return;
        case kShieldUp:
            // The sign of extra picks the meaning: negative is a new search, zero or above names
            // the entry to strike back at.
            if (extra < 0) {
                // From the opponent search: the search needs its gold.
                const int price = g.findGold();
                if (money(1) < price) {
                    player().m_msgBoxType = kNoGoldInfo;
                    // The box names the shortfall, not the price: a search for 500 with 320 held
                    // shows "180". kRetrySearch tells onPay to start the search after the
                    // purchase.
                    show(kNoGold, std::to_string(price - money(1)), nullptr, kRetrySearch);
                    return;
                }
                g.findAttackUser();
                g.showChgScene(0);
                g.hideAttackUI();
                // attackBack runs inside the condition, so the attack has already been started
                // when the last branch hides the attack UI and changes the scene.
                closeFX();
            } else if (!g.attackBack(extra)) {
                // The entry (named by its log id) has left the list meanwhile.
                closeFX();
            } else {
                g.hideAttackUI();
                g.showChgScene(0);
                close();
            }
            return;
        case kRestart:
            g.restartBoot();
            return;
        // The close button is sent here as well, so either way out of a replay stops it, advances
        // the guide and brings the main UI back.
        case kReplayOver: {
            g.stopReplay();
            namespace opening = fort::guide_steps::opening;
            fort::GuideMgr::getSingleton().advance({{opening::kIntroReplayEnd, opening::kAfterIntroReplay}});
            removeNow();
            g.hideReplayUI();
            g.showMainUI();
            g.showChgScene(0);
            return;
        }
        case kLeaveClan:
            g.leaveClan();
            closeFX();
            return;
        // All six go to buyMoney, which works out the store and the share from the type number.
        case kBuyGoldTenth:
        case kBuyGoldHalf:
        case kBuyGoldFull:
        case kBuyOilTenth:
        case kBuyOilHalf:
        case kBuyOilFull:
            buyMoney(type);
            return;
        case kNoSouls:
            g.showShop(1);
            closeFX();
            return;
        case kBuyHero:
            g.buyChosenHero();
            closeFX();
            return;
        case kAttackRefused:
            g.goHome();
            closeFX();
            return;
        case kWallLine: {
            const int price = g.wallLinePrice();
            if (money(1) < price) {
                show(kNoGold, std::to_string(price), nullptr, kRetryWallLine);
                return;
            }
            g.upgradeWallLine();
            closeFX();
            return;
        }
        case kBuyStamina:
            // With 4 gems the box turns into the no-gems question, whose OK opens the shop; with 5
            // the purchase goes ahead.
            if (money(0) < kStaminaGems) {
                player().m_msgBoxType = kNoGemsInfo;
                show(kNoGems, "", nullptr, kRetryNone);
                return;
            }
            g.buyStamina();
            closeFX();
            return;
        // Types without an action of their own are plain notices, and OK only dismisses them.
        default:
            closeFX();
            return;
    }
}

// Types 117 to 122: a tenth, half, or the rest of a store bought with gems.
void MsgUI_break::buyMoney(int type) {
    const fort::UserInfo& me = player().m_myInfo;
    // This comparison and the step below rely on the six types being consecutive, gold before oil,
    // each in the order tenth, half, full.
    const bool gold = type <= kBuyGoldFull;
    const int capacity = gold ? me.maxGold : me.maxOil;
    const int held = gold ? me.gold : me.oil;
    // Type 121 gives (121 - 117) % 3 = 1, the half step, and as it lies above the gold types it
    // means oil.
    const int step = (type - kBuyGoldTenth) % 3;
    // With a capacity of 10000 and 9500 held, the steps give 1000, 5000 and 500. The divisions
    // drop any remainder.
    const int amount = step == 0 ? capacity / 10 : step == 1 ? capacity / 2 : capacity - held;
    // buyGold and buyOil take the price in gems, so the amount is converted first.
    const int gems = fort::LogicInfo::countOther2Gem(amount);
    MsgBoxGame& g = game();
    // A successful purchase shows its own notice, which counts as a follow-up and keeps the box. A
    // failed one closes it unless buyGold or buyOil opened something in its place.
    const bool followed = followsUp([&] {
        if (gold ? g.buyGold(gems) : g.buyOil(gems)) {
            g.refreshShopMoneyRows();
            show(kBought, lumen::ViewStringMgr::getSingleton().getValue("buy_ok"), nullptr, kRetryNone);
        }
    });
    if (!followed) {
        closeFX();
    }
}

// ----- close and cancel --------------------------------------------------------------

void MsgUI_break::menuCloseCallback(engine::Ref*) {
    // Cases that return have dealt with the box or are ending the program; those that break go on
    // to slide it out and clear the open flag.
    const int type = player().m_msgBoxType;
    MsgBoxGame& g = game();
    switch (type) {
        case kBootNotice:
        case kNetworkFailed:
        case kAccountFailure:
            g.endApplication();
            return;
        case kReplayOver:
            onOK(type, player().m_msgBoxExtra);
            return;
        case kMail:
            g.showOldMsg();
            break;
        case kAttackRefused:
            g.goHome();
            break;
        default:
            break;
    }
    closeFX();
    player().m_msgBoxOpen = false;
}

// ----- pay with gems ---------------------------------------------------------------------

void MsgUI_break::buyGem(engine::Ref*) {
    onPay(player().m_msgBoxType, player().m_msgBoxExtra);
}

void MsgUI_break::onPay(int type, int extra) {
    MsgBoxGame& g = game();
    // Read before any purchase, since a purchase can fill the box anew.
    const int gems = player().m_msgBoxGems;
    // This and the wall line are handled ahead of the building check because neither needs a
    // selected building. If the purchase fails, the box is left as it stands.
    if (type == kNoGold && extra == kRetrySearch) {
        if (g.buyGold(gems)) {
            g.showChgScene(0);
            g.findAttackUser();
            g.hideFightUI();
            g.hideAttackUI();
            close();
        }
        return;
    }
    if (type == kNoGold && extra == kRetryWallLine) {
        if (g.buyGold(gems)) {
            g.upgradeWallLine();
            removeNow();
        }
        return;
    }
    fort::Building* const building = g.curBuilding();
    // Every payment below concerns the selected building, so without one nothing is spent.
    if (!building) {
        return;
    }
    switch (type) {
        case kNoGold:
        case kNoOil: {
            // followsUp only tells whether the box was shown again, so the purchase's own result
            // leaves the lambda through this variable.
            bool bought = false;
            const bool followed = followsUp([&] { bought = type == kNoGold ? g.buyGold(gems) : g.buyOil(gems); });
            if (!bought) {
                // A refusal that already filled the box is left alone; otherwise the no-gems
                // question takes its place.
                if (!followed) {
                    player().m_msgBoxType = kNoGemsInfo;
                    show(kNoGems, "", nullptr, kRetryNone);
                }
                return;
            }
            // Research has its own retry, as it concerns the selected soldier. Other codes repeat
            // a building action, and only for a building that has a record.
            if (type == kNoOil && extra == kRetryResearch) {
                g.researchSelectedSoldier();
                g.afterResearch();
            } else if (g.hasRecord(building)) {
                retry(extra, building);
            }
            removeNow();
            return;
        }
        case kNoWorker: {
            bool followed = false;
            // Asked again: the building the box named may have finished since it opened
            // (a worker is free then), or another one may finish sooner now.
            int gemsNow = 0;
            // A null result here means no building needs finishing any more, so the retry below
            // goes ahead without paying for one.
            fort::Building* const busy = busyBuilding.get() ? g.fastestBuilding(gemsNow) : nullptr;
            if (busyBuilding.get()) {
                if (busy) {
                    followed = followsUp([&] { g.fastBuilding(busy); });
                }
                // Stays 0 unless the retried action reports a shortage, and 0 never sends the
                // player to the shop. The wall line is only priced here, in gems, because its
                // upgrade is asked about first.
                int missing = 0;
                switch (extra) {
                    case kRetryUpgrade: g.upLevel(building, missing); break;
                    case kRetryBuild: g.buildBuilding(building, missing); break;
                    case kRetryRemove: g.removeBuilding(building, missing); break;
                    case kRetryWallLine: missing = fort::LogicInfo::countOther2Gem(g.wallLinePrice()); break;
                    default: break;
                }
                if (money(0) < missing) {
                    g.showShop(1);
                } else if (extra == kRetryWallLine) {
                    // Overrides the earlier result, since removeNow below would otherwise take
                    // away the question just shown.
                    followed = true;
                    show(kWallLine, lumen::formatText(kWallLineQuestion, g.wallLinePrice()), nullptr, kRetryNone);
                }
            }
            if (!followed) {
                removeNow();
            }
            return;
        }
        case kFinishNow:
            // Removed before the building is finished, so that a box opened by fastBuilding is not
            // taken away with this one.
            removeNow();
            g.fastBuilding(building);
            return;
        default:
            return;
    }
}

// After a shortage was paid: the action the box was opened for, once more.
void MsgUI_break::retry(int extra, fort::Building* building) {
    MsgBoxGame& g = game();
    int missing = 0;
    // A code that names no building action does nothing.
    switch (extra) {
        case kRetryUpgrade: g.upLevel(building, missing); break;
        case kRetryBuild: g.buildBuilding(building, missing); break;
        case kRetryRemove: g.removeBuilding(building, missing); break;
        default: break;
    }
}
