/*
 * Turns a building's table rows and its stored amounts into a short list of display rows, without
 * touching a widget. Both builders put hit points first and then switch on the kind for what
 * follows. infoRows describes the present state and mixes live values with table values, while
 * upgradeRows works from the table alone and sets the current level beside the next. Callers look
 * up the highest level with topLevelOf and pass it in as the full length of the bars that compare
 * levels.
 */
#include "screens/base/BuildingStats.h"

#include "fort/card/HeroPool.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/table/BuildingInfo.h"
#include "fort/table/BuildingMgr.h"
#include "lumen/text/ViewStringMgr.h"
#include "screens/base/ScreenKit.h"

namespace building_stats {

namespace {

using base_screens::barFraction;

// These are compared with BuildingInfo::kind(), so they carry no level digits.
constexpr int kTownhall = 201;
constexpr int kGrainField = 203;
constexpr int kGrainStore = 204;
constexpr int kGoldMine = 205;
constexpr int kGoldStore = 206;

// The heights follow the panel's rows: 480, 415 and 350 are 65 apart, so the y chosen here has to
// match the row's position in the list. The x differs from icon to icon.
const engine::Vec2 kHeartAt(370, 480);
const engine::Vec2 kGoldAt(365, 415);
const engine::Vec2 kGrainAt(370, 415);
const engine::Vec2 kAttackAt(370, 415);
const engine::Vec2 kExperienceAt(360, 415);
const engine::Vec2 kTownhallGrainAt(370, 350);

std::string viewFormat(const char* key, int first) {
    return lumen::ViewStringMgr::getSingleton().format(key, first);
}

std::string viewFormat(const char* key, int first, int second) {
    return lumen::ViewStringMgr::getSingleton().format(key, first, second);
}

// Leaves hasNext false, so a row made here alone never brings up a next-level bar.
Row row(Icon icon, engine::Vec2 at, float fraction, std::string text) {
    Row made;
    made.icon = icon;
    made.iconAt = at;
    made.fraction = fraction;
    made.text = std::move(text);
    return made;
}

// A column of the table rows the upgrade dialog compares.
using Column = int fort::BuildingInfo::*;

// Reads the same column from three levels. With 400 now, 450 next and 1000 at the top, the bars
// stand at 0.4 and 0.45 and the text receives 400 and the gain 50.
Row compared(Icon icon, engine::Vec2 at, Column column, const char* key, const fort::BuildingInfo& cur,
             const fort::BuildingInfo* next, const fort::BuildingInfo& top) {
    // Both bars are measured against the top level, which makes their lengths comparable.
    Row made = row(icon, at, barFraction(cur.*column, top.*column), "");
    // At the highest level the text stays empty and only the current bar is filled.
    if (next) {
        made.hasNext = true;
        made.nextFraction = barFraction(next->*column, top.*column);
        made.text = viewFormat(key, cur.*column, next->*column - cur.*column);
    }
    return made;
}

}  // namespace

const fort::BuildingInfo* topLevelOf(int id) {
    const fort::BuildingMgr& table = fort::BuildingMgr::getSingleton();
    const fort::BuildingInfo* top = nullptr;
    // For 20305 this probes 20301, 20302 and so on. The limit of 99 keeps the id within the kind,
    // since level 100 would give 20400, in the next kind's range.
    for (int level = 1; level < 100; ++level) {
        const fort::BuildingInfo* const found = table.getBuildingInfo(id / 100 * 100 + level);
        // The first gap ends the search, so a level listed after a missing one is not found.
        if (!found) {
            break;
        }
        top = found;
    }
    return top;
}

bool showsDamage(int kind) {
    using namespace fort::building_id;
    // Both row builders ask this in their default case, so a kind added here gains a damage row in
    // both dialogs.
    return kind == kCannon || kind == kArcherTower || kind == kMortar || kind == kAirDefence || kind == kWizardTower ||
           kind == kHeroHunter;
}

std::vector<Row> infoRows(const fort::BuildingInfo& cur, const fort::BuildingInfo& top, int hitPoints,
                          const fort::UserBuildingInfo* record) {
    std::vector<Row> rows;
    // Hit points are measured against the current level's maximum, not the top level's: 300 of 400
    // fills 0.75 of the bar.
    rows.push_back(row(Icon::Heart, kHeartAt, barFraction(hitPoints, cur.hitpoints),
                       viewFormat("info_hitpoint", hitPoints, cur.hitpoints)));
    // Without a record the stores read as 0 of 0, and the rows are still produced.
    const int storedGold = record ? record->storegold : 0;
    const int goldSize = record ? record->maxstoregold : 0;
    // The record keeps grain in its oil fields.
    const int storedGrain = record ? record->storeoil : 0;
    const int grainSize = record ? record->maxstoreoil : 0;
    const int kind = cur.kind();
    switch (kind) {
        // The one kind here with three rows, as it stores both gold and grain; hence the separate,
        // lower grain place.
        case kTownhall:
            rows.push_back(row(Icon::Gold, engine::Vec2(365, 415), barFraction(storedGold, goldSize),
                               viewFormat("info_storage_capacity", storedGold, goldSize)));
            rows.push_back(row(Icon::Grain, kTownhallGrainAt, barFraction(storedGrain, grainSize),
                               viewFormat("info_storage_capacity", storedGrain, grainSize)));
            break;
        case kGrainField:
            // Production has no stored amount to show, so the bar compares levels: 200 an hour
            // against 800 at the top gives 0.25, while the text names only the 200.
            rows.push_back(row(Icon::Grain, kGrainAt, barFraction(cur.resourcePerHour, top.resourcePerHour),
                               viewFormat("info_production", cur.resourcePerHour)));
            break;
        case kGrainStore:
            // A store's bar shows how full it is now, so the top level plays no part.
            rows.push_back(row(Icon::Grain, kGrainAt, barFraction(storedGrain, grainSize),
                               viewFormat("info_storage_capacity", storedGrain, grainSize)));
            break;
        case kGoldMine:
            rows.push_back(row(Icon::Gold, kGoldAt, barFraction(cur.resourcePerHour, top.resourcePerHour),
                               viewFormat("info_production", cur.resourcePerHour)));
            break;
        case kGoldStore:
            rows.push_back(row(Icon::Gold, kGoldAt, barFraction(storedGold, goldSize),
                               viewFormat("info_storage_capacity", storedGold, goldSize)));
            break;
        case fort::hero_pool::kHallKind: {
            // The hero hall: the hero experience its level lets the pool hold.
            const int experience = fort::hero_pool::capacity(cur.level());
            // The bar and the text both set this level's capacity against the largest the pool can
            // have, not against the experience held.
            rows.push_back(row(Icon::Experience, kExperienceAt, barFraction(experience, fort::hero_pool::kTopCapacity),
                               viewFormat("info_exp", experience, fort::hero_pool::kTopCapacity)));
            break;
        }
        default:
            // Any kind not handled above and without damage keeps its hit points as the only row.
            if (showsDamage(kind)) {
                rows.push_back(row(Icon::Attack, kAttackAt, barFraction(cur.damage, top.damage),
                                   viewFormat("info_damage", cur.damage)));
            }
            break;
    }
    return rows;
}

std::vector<Row> upgradeRows(const fort::BuildingInfo& cur, const fort::BuildingInfo* next,
                             const fort::BuildingInfo& top) {
    std::vector<Row> rows;
    // A null next is passed on to compared, which then leaves out the gain and the second bar.
    rows.push_back(compared(Icon::Heart, kHeartAt, &fort::BuildingInfo::hitpoints, "playeruplevel_hitpoint", cur,
                            next, top));
    const int kind = cur.kind();
    switch (kind) {
        case kTownhall:
            // Its own stores grow as a storage's do: what it holds and what the next level adds.
            rows.push_back(compared(Icon::Gold, kGoldAt, &fort::BuildingInfo::maxStoredGold, "uplevel_capacity", cur,
                                    next, top));
            // In the table grain capacity is the elixir column.
            rows.push_back(compared(Icon::Grain, kTownhallGrainAt, &fort::BuildingInfo::maxStoredElixir,
                                    "uplevel_capacity", cur, next, top));
            break;
        case kGrainField:
            // A producer compares its hourly rate and a store its capacity; apart from the text
            // key, that column is the only difference between the two.
            rows.push_back(compared(Icon::Grain, kGrainAt, &fort::BuildingInfo::resourcePerHour,
                                    "uplevel_production_rate", cur, next, top));
            break;
        case kGrainStore:
            rows.push_back(compared(Icon::Grain, kGrainAt, &fort::BuildingInfo::maxStoredElixir,
                                    "uplevel_storage_capacity", cur, next, top));
            break;
        case kGoldMine:
            rows.push_back(compared(Icon::Gold, kGoldAt, &fort::BuildingInfo::resourcePerHour,
                                    "uplevel_production_rate", cur, next, top));
            break;
        case kGoldStore:
            rows.push_back(compared(Icon::Gold, kGoldAt, &fort::BuildingInfo::maxStoredGold,
                                    "uplevel_storage_capacity", cur, next, top));
            break;
        default:
            // Unlike infoRows there is no case for hero experience.
            if (showsDamage(kind)) {
                rows.push_back(compared(Icon::Attack, kAttackAt, &fort::BuildingInfo::damage, "uplevel_damage", cur,
                                        next, top));
            }
            break;
    }
    return rows;
}

}  // namespace building_stats
