#pragma once

#include <array>
#include <cstdint>

namespace fort {

// The twenty buff and talent slots shared by buildings, units and skills.
// A buff is timed, a talent lasts the object's life; where both are read
// they are added. Percentages and chances are per 10,000.
namespace Slot {
enum : int {
    DamageAdd = 0,         // flat damage added to outgoing damage
    DamagePct = 1,         // percentage added to outgoing damage
    SpeedAdd = 2,          // flat addition to walking speed
    SpeedPct = 3,          // percentage added to walking speed
    AttackPeriodAdd = 4,   // milliseconds added to the attack interval
    AttackPeriodPct = 5,   // percentage added to the attack interval
    ArmourAdd = 6,         // flat reduction of incoming damage
    ArmourPct = 7,         // percentage reduction of incoming damage
    Shield = 8,            // damage absorbed before hit points; used up as it absorbs
    JumpWalls = 9,         // buff only: a unit crosses walls
    Regen = 10,            // hit points added every second in battles
    Coma = 11,             // buff only: stunned
    TargetKind = 12,       // value - 1 replaces a unit's building-target kind
    RangeAdd = 13,         // twice buff + talent is added to a unit's range in cells
    MaxHpAdd = 14,         // flat addition to the maximum hit points
    MaxHpPct = 15,         // percentage added to the maximum hit points
    Hidden = 16,           // buff only: cannot be targeted
    Invulnerable = 17,     // buff: damage cancelled; talent: cancelled by chance
    DamageMul = 18,        // multiplier applied last to outgoing damage (buff always, talent by chance)
    Rage = 19,             // outgoing damage gains value x damage taken while on
};
constexpr int kCount = 20;

// Slot numbers come from skill rows and cards: only 0 to 19 name a slot.
constexpr bool isValid(int slot) { return slot >= 0 && slot < kCount; }
}  // namespace Slot

// One timed slot. value 0 means the slot is off.
struct BuffNode {
    std::int32_t value = 0;
    std::int32_t remainMs = 0;  // counts down every step; 0 never runs down
    std::int32_t accum = 0;     // damage taken while on (the rage slot)
};

// One permanent slot. value 0 means off.
struct TalentNode {
    std::int32_t value = 0;
    std::int32_t chance = 0;  // per 10,000, for the chance-based slots 17 and 18
    std::int32_t accum = 0;   // damage taken while on (the rage slot)
};

using BuffSlots = std::array<BuffNode, Slot::kCount>;
using TalentSlots = std::array<TalentNode, Slot::kCount>;

}  // namespace fort
