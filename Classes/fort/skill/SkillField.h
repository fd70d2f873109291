#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"

namespace fort {

class BaseObj;
class Person;
struct SkillInfo;

// What the skill effects do to the map around a caster: the area sweeps over
// the scene's units and buildings, the effect animation on an affected
// object and the rising name. The map is the caster's own scene; a caster
// without one reaches only itself.
namespace skill_field {

// Rising texts of the skills: over the caster at its cast, and over the
// objects an effect reaches.
constexpr engine::Color3B kCastColour{0, 255, 0};
constexpr engine::Color3B kEnemyColour{255, 0, 0};
constexpr engine::Color3B kOwnColour{0, 0, 255};
constexpr int kTextSize = 50;
// Every area effect reaches 10 cells but the regeneration field's 14.
constexpr int kRadius = 10;
constexpr int kWideRadius = 14;

// The other side of the caster's: attackers (0) face defenders (1).
int enemySide(const Person& caster);

// The live units of a side within the radius of the caster, in list order,
// never one posted on a tower; the caster itself when it is of that side.
void sweepUnits(Person& caster, int side, int radius, const std::function<void(Person&)>& visit);
// The standing destructible buildings within the radius, in list
// order; only for an attacking caster (buildings belong to the defender).
void sweepBuildings(const Person& caster, int radius, const std::function<void(BaseObj&)>& visit);

// The row's effect animation on the object's effect node `eff_layer`: once
// (eff_type 0), or looped for btime1 on a unit (eff_type 1, an animation
// already there is extended instead). Nothing for an empty name, a missing
// node or another type.
void playEffect(BaseObj& object, const SkillInfo& row, bool onUnit);
// A one-shot animation of the name on a node of the object; null when none.
void playOnce(BaseObj& object, int layer, const std::string& name);

// The cast animation's name: att_name, or with att_type 2 att_name and the
// caster's drawn direction; empty for another type or no name.
std::string castName(const Person& caster, const SkillInfo& row);
// A death skill's cast animation: on the world layer where the caster's
// effect node `att_layer` stands, at the caster's depth.
void playDeathCast(Person& caster, const SkillInfo& row);

// The row's name rising over the object.
void showName(BaseObj& object, const SkillInfo& row, engine::Color3B colour);

}  // namespace skill_field

}  // namespace fort
