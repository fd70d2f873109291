// The training queues of the own barracks: queueing and its money, the
// frame and catch-up advance, and finishing a queue for gems.
#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"
#include "fort/building/Building.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/state/ArmySpace.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/MoneyRules.h"
#include "fort/table/BuildingInfo.h"
#include "fort/table/MoneyCode.h"
#include "fort/unit/PersonMgr.h"
#include "fort/util/ClampInt.h"

namespace fort {

namespace {

// The countdown over the barracks or laboratory; nothing without its object
// (catching up after the login).
void showCountdown(Building* building, int total, int remain, bool halted) {
    if (building) {
        building->setTime(total, remain, halted);
    }
}

// Training seconds left in the whole queue: the head's rest, then every
// other unit's full time.
std::int64_t queueSeconds(const BarrackInfo& queue) {
    if (queue.entries.empty()) {
        return 0;
    }
    // Two units of 30 seconds with 10 left on the first, then one of 60, give 10 + 30 + 60 = 100.
    std::int64_t seconds = std::max(queue.lastTime, 0);
    for (std::size_t i = 0; i < queue.entries.size(); ++i) {
        const BarrackSoldierInfo& entry = queue.entries[i];
        const std::int64_t units = i == 0 ? entry.count - 1 : entry.count;
        seconds += std::max<std::int64_t>(units, 0) * entry.trainingSeconds;
    }
    return seconds;
}

}  // namespace

void LogicInfo::onAddBarrack(int index, const BuildingInfo& row) {
    // A second call for the same index keeps the existing queue with its entries and its earlier
    // capacity.
    if (m_barracks.count(index) != 0) {
        return;
    }
    BarrackInfo queue;
    queue.index = index;
    queue.capacity = row.housingSpace;
    m_barracks.emplace(index, queue);
}

// The pointer leads into m_barracks, which keeps ownership, so changes through it alter the stored
// queue. An unknown index gives null.
BarrackInfo* LogicInfo::getBarrackInfo(int index) {
    const auto found = m_barracks.find(index);
    return found == m_barracks.end() ? nullptr : &found->second;
}

const BarrackInfo* LogicInfo::getBarrackInfo(int index) const {
    const auto found = m_barracks.find(index);
    return found == m_barracks.end() ? nullptr : &found->second;
}

// An unknown index counts as not empty, which makes canUpgradeBarrack refuse it too.
bool LogicInfo::isEmptyBarrack(int index) const {
    const BarrackInfo* const queue = getBarrackInfo(index);
    return queue && queue->entries.empty();
}

bool LogicInfo::canUpgradeBarrack(const Building& barracks) const {
    return barracks.record && isEmptyBarrack(barracks.record->barrackIndex);
}

// Finds the running total for one currency since the last onOpenBarrack. For another code it gives
// null, and chargeTraining then changes the balance alone.
int* LogicInfo::pendingBarrackMoney(int moneyCode) {
    switch (moneyCode) {
        case MoneyCode::Gem:
            return &m_barrackGemDelta;
        case MoneyCode::Gold:
            return &m_barrackGoldDelta;
        case MoneyCode::Oil:
            return &m_barrackOilDelta;
        default:
            return nullptr;
    }
}

// A sign of -1 pays and +1 refunds. The balance changes at once, while the pending total waits for
// onCloseBarrack: queueing two units at 50 and taking one out leaves -50 to send.
void LogicInfo::chargeTraining(const SoldierInfo& row, int sign) {
    const int amount = sign * row.TrainingCost;
    chgMoney(row.TrainingResource, amount);
    if (int* const pending = pendingBarrackMoney(row.TrainingResource)) {
        *pending = clampToInt(static_cast<std::int64_t>(*pending) + amount);
    }
}

int LogicInfo::addSoldier2Barrack(int index, int soldierId) {
    BarrackInfo* const queue = getBarrackInfo(index);
    if (!queue) {
        return 1;
    }
    const SoldierInfo* const row = PersonMgr::getSingleton().getSoldierInfo(soldierId);
    if (!row) {
        return 0;
    }
    if (getMoney(row->TrainingResource) < row->TrainingCost) {
        return -4;
    }
    // The test is on the space already queued: the new unit may go past it.
    if (unitTableSpace(queue->entries) >= queue->capacity) {
        return 0;
    }
    chargeTraining(*row, -1);
    queue->changed = true;
    // This test has to come before the entry is added. Only an empty queue gets a fresh clock,
    // since a running head must keep its progress; with an old refreshTime, onRefurbishAllBarrack
    // would credit the new unit with time from before it was queued.
    if (queue->entries.empty()) {
        queue->lastTime = row->TrainingTime;
        queue->refreshTime = nowSeconds();
        queue->offTime = 0;
    }
    // A soldier id has one entry here, so another unit of a queued kind joins that entry and
    // trains before the kinds behind it.
    const auto entry = std::find_if(queue->entries.begin(), queue->entries.end(),
                                    [soldierId](const BarrackSoldierInfo& e) { return e.soldierId == soldierId; });
    int result = 0;
    if (entry != queue->entries.end()) {
        ++entry->count;
    } else {
        queue->entries.push_back({soldierId, 1, row->TrainingTime});
        result = 1;
    }
    refurbishSoldierNums();
    return result;
}

void LogicInfo::delSoldier2Barrack(int index, int soldierId) {
    BarrackInfo* const queue = getBarrackInfo(index);
    const SoldierInfo* const row = PersonMgr::getSingleton().getSoldierInfo(soldierId);
    if (!queue || !row) {
        return;
    }
    const auto entry = std::find_if(queue->entries.begin(), queue->entries.end(),
                                    [soldierId](const BarrackSoldierInfo& e) { return e.soldierId == soldierId; });
    // Only a soldier that is queued is refunded.
    if (entry == queue->entries.end()) {
        engine::logWarning("barracks %d: no %d queued to take out", index, soldierId);
        return;
    }
    // The refund is the full training cost, even for a head that is partly trained.
    chargeTraining(*row, +1);
    queue->changed = true;
    if (entry->count > 1) {
        --entry->count;  // the head keeps its progress
    } else {
        // This has to be worked out before the erase, which invalidates the iterator.
        const bool wasHead = entry == queue->entries.begin();
        queue->entries.erase(entry);
        // The next entry has not trained yet, so it starts with its full time and a clock set to
        // now. Taking out a later entry leaves the head's time alone.
        if (wasHead) {
            queue->lastTime = queue->entries.empty() ? 0 : queue->entries.front().trainingSeconds;
            queue->offTime = 0;
            queue->refreshTime = nowSeconds();
        }
    }
    refurbishSoldierNums();
}

// The three totals are shared by all barracks and cover one open-to-close span. Without this
// reset, the next close would send the amounts of an earlier span again.
void LogicInfo::onOpenBarrack(int index) {
    m_barrackGemDelta = 0;
    m_barrackGoldDelta = 0;
    m_barrackOilDelta = 0;
    if (BarrackInfo* const queue = getBarrackInfo(index)) {
        queue->changed = false;
    }
}

// Sends the changed queue first, then the net money per currency. The totals are not zeroed here,
// so each close needs its own onOpenBarrack before it.
void LogicInfo::onCloseBarrack(int index) {
    HttpClient& client = HttpClient::getSingleton();
    BarrackInfo* const queue = getBarrackInfo(index);
    if (queue && queue->changed) {
        client.updateBarrackInfo(*queue);
    }
    // The array is indexed by money code, so Gem, Gold and Oil must stay 0, 1 and 2 in this order.
    const int pending[3] = {m_barrackGemDelta, m_barrackGoldDelta, m_barrackOilDelta};
    for (int code = MoneyCode::Gem; code <= MoneyCode::Oil; ++code) {
        const int d = pending[code];
        int amounts[3] = {0, 0, 0};
        // The amount is sent without its sign and the call carries the direction: a gold total of
        // -150 becomes subMoney(0, 150, 0). A net of zero sends nothing.
        amounts[code] = d < 0 ? -d : d;
        if (d < 0) {
            client.subMoney(amounts[0], amounts[1], amounts[2]);
        } else if (d > 0) {
            client.addMoney(amounts[0], amounts[1], amounts[2]);
        }
    }
}

int LogicInfo::countFastBarrackGem(int index) const {
    const BarrackInfo* const queue = getBarrackInfo(index);
    return queue ? gemsForSeconds(clampToInt(queueSeconds(*queue))) : 0;
}

int LogicInfo::fastBarrack(Building* barracks) {
    BarrackInfo* const queue = barracks && barracks->record ? getBarrackInfo(barracks->record->barrackIndex) : nullptr;
    if (!queue) {
        return -1;
    }
    const std::int64_t before = queueSeconds(*queue);
    const int price = gemsForSeconds(clampToInt(before));
    if (m_myInfo.gem < price) {
        return price - m_myInfo.gem;
    }
    // The queue is finished first and only what it delivered is paid for:
    // soldiers that find no room stay queued with their time, unpaid.
    onRefurbishBarrackMs(queue->index, clampToInt(before * 1000), barracks);
    onRefurbishAllTroophousing();
    // The second price must be taken after the advance. If the whole queue was worth 100 gems and
    // the rest is still worth 30, 70 are charged; if nothing was delivered, both prices match and
    // nothing is sent.
    const int gems = price - gemsForSeconds(clampToInt(queueSeconds(*queue)));
    if (gems > 0) {
        chgGem(-gems);
        NotifyListenerMgr::getSingleton().onNotify(NotifyId::MoneyChanged);
        HttpClient::getSingleton().subMoney(gems, 0, 0);
    }
    return 1;
}

void LogicInfo::postBarrack(BarrackInfo& queue) {
    HttpClient::getSingleton().updateBarrackInfo(queue);
}

void LogicInfo::onRefurbishBarrackMs(int index, int ms, Building* barracks) {
    if (m_gameMode != kModeHome) {
        return;
    }
    BarrackInfo* const queue = getBarrackInfo(index);
    // onRefurbishBarrack sets this flag when a soldier finds no room. While it is set, no
    // milliseconds are collected and the countdown is shown halted at full time.
    if (m_housingFull) {
        if (queue) {
            for (const BarrackSoldierInfo& entry : queue->entries) {
                showCountdown(barracks, entry.trainingSeconds, entry.trainingSeconds, true);
            }
        }
        return;
    }
    if (!queue) {
        return;
    }
    if (queue->lastTime < 1 || queue->entries.empty()) {
        if (queue->changed) {
            postBarrack(*queue);
            onBarrackFinish();
        }
        showCountdown(barracks, 0, 0, false);
        return;
    }
    queue->changed = true;
    // A negative step counts as zero, and the sum is made in 64 bits so that a huge catch-up step
    // cannot overflow.
    queue->msAccumulator = clampToInt(static_cast<std::int64_t>(queue->msAccumulator) + std::max(ms, 0));
    if (queue->msAccumulator > 999) {
        // With 2350 ms collected, 2 seconds go to the queue and 350 ms stay for the next frame, so
        // short frames lose no time.
        const int seconds = queue->msAccumulator / 1000;
        queue->msAccumulator %= 1000;
        onRefurbishBarrack(index, seconds, barracks);
    }
}

int LogicInfo::onRefurbishBarrack(int index, int seconds, Building* barracks) {
    if (seconds < 1) {
        return 0;
    }
    BarrackInfo* const queue = getBarrackInfo(index);
    if (!queue) {
        return 1;
    }
    if (queue->entries.empty()) {
        showCountdown(barracks, 0, 0, false);
        if (queue->changed) {
            postBarrack(*queue);
            onBarrackFinish();
        }
        return 0;
    }
    queue->changed = true;
    int s = seconds;
    int delay = 0;
    // Seconds carry over from unit to unit. With 50 seconds, 10 left on the first of two 30-second
    // units and a 60-second unit behind them, the first takes 10, the second 30, and the third is
    // left with 60 - 10 = 50.
    while (!queue->entries.empty()) {
        BarrackSoldierInfo& entry = queue->entries.front();
        int delivered = 0;
        while (delivered < entry.count) {
            bool housed = true;
            // A head with no time left is already trained, so it is delivered without spending any
            // of the seconds.
            if (queue->lastTime < 1) {
                queue->lastTime = entry.trainingSeconds;
                housed = addSoldier(entry.soldierId, barracks, 0);
            } else if (s < queue->lastTime) {
                queue->lastTime -= s;
                // The inner loop compares delivered with entry.count, so the count stays fixed
                // while it runs and is reduced only on leaving early. A finished entry is erased
                // whole.
                entry.count -= delivered;
                showCountdown(barracks, queue->entries.front().trainingSeconds, queue->lastTime, false);
                return 1;
            } else {
                s -= queue->lastTime;
                // Set before addSoldier, so the next unit, or this one if it finds no room, starts
                // at full time.
                queue->lastTime = entry.trainingSeconds;
                housed = addSoldier(entry.soldierId, barracks, delay);
                // Units finished in the same call get rising delays: 0, 1000, 2000 and so on.
                delay += 1000;
            }
            if (!housed) {
                // The unit without room stays at the head with its full time.
                entry.count -= delivered;
                // The flag stops the frame advance for all barracks, and the seconds still left in
                // s are dropped.
                m_housingFull = 1;
                postBarrack(*queue);
                return 0;
            }
            ++delivered;
        }
        // The entry reference is dead after this, and the outer loop takes the new head.
        queue->entries.erase(queue->entries.begin());
        // An emptied queue keeps its old lastTime, so readers must test entries first;
        // addSoldier2Barrack sets it anew.
        if (!queue->entries.empty()) {
            queue->lastTime = queue->entries.front().trainingSeconds;
        }
    }
    showCountdown(barracks, 0, 0, false);
    return 1;
}

void LogicInfo::onRefurbishAllBarrack() {
    // Returning before refreshTime is touched keeps the elapsed time for a later call.
    if (HttpClient::getSingleton().journalState() == HttpClient::kJournalWaiting) {
        return;
    }
    const int now = nowSeconds();
    for (auto& [index, queue] : m_barracks) {
        // With offTime 40, refreshTime 1000 and now 1100, the queue advances 140 seconds. If the
        // clock went back and the result is below 1, onRefurbishBarrack does nothing.
        const std::int64_t elapsed = static_cast<std::int64_t>(queue.offTime) + now - queue.refreshTime;
        onRefurbishBarrack(index, clampToInt(elapsed), nullptr);
        if (queue.changed) {
            postBarrack(queue);
        }
        // Both are reset after the advance, otherwise the next call would count the same seconds
        // twice.
        queue.refreshTime = now;
        queue.offTime = 0;
    }
}

}  // namespace fort
