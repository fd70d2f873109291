/*
 * Finds the objects a skill reaches and draws the skill's visuals on them. The two sweeps walk a
 * list taken from the caster's scene and hand each object that passes their tests to a callback,
 * so an effect decides only what happens to it. The drawing helpers look up a node, create an
 * animation named by the row and start it, quietly doing nothing when the node or name is missing.
 * No state is kept between calls.
 */
#include "fort/skill/SkillField.h"

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "fort/building/Building.h"
#include "fort/effect/AreaRules.h"
#include "fort/scene/PlayerScene.h"
#include "fort/skill/SkillInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/unit/Person.h"
#include "lumen/anim/AniObj.h"
#include "lumen/anim/AniObjMgr.h"

namespace fort {

namespace skill_field {

namespace {

// Passes the offset from caster to object to area::withinSweep, so units and buildings share one
// range rule.
bool within(const BaseObj& object, const Person& caster, int radius) {
    return area::withinSweep(object.getLogicX() - caster.getLogicX(), object.getLogicY() - caster.getLogicY(), radius);
}

}  // namespace

int enemySide(const Person& caster) {
    return caster.side == Person::kAttacker ? Person::kDefender : Person::kAttacker;
}

void sweepUnits(Person& caster, int side, int radius, const std::function<void(Person&)>& visit) {
    const PlayerScene* const scene = caster.getScene();
    if (!scene) {
        // There is no list to walk without a scene, so the caster stands in for it. It must still
        // be of the wanted side, alive and off a tower.
        if (caster.side == side && !caster.isEmptyHP() && caster.placement != Person::OnTower) {
            visit(caster);
        }
        return;
    }
    // A copy: what a visit does (a death, a death skill) leaves the walk alone.
    const std::vector<engine::RefPtr<Person>> units = scene->getPersons(side);
    for (const engine::RefPtr<Person>& unit : units) {
        // Tested at each unit's turn, not when the list was copied, so a unit killed or moved to a
        // tower by an earlier visit is passed over.
        if (!unit->isEmptyHP() && unit->side == side && unit->placement != Person::OnTower &&
            unit->placement != Person::Released && within(*unit, caster, radius)) {
            visit(*unit);
        }
    }
}

void sweepBuildings(const Person& caster, int radius, const std::function<void(BaseObj&)>& visit) {
    const PlayerScene* const scene = caster.getScene();
    if (!scene || caster.side != Person::kAttacker) {
        return;
    }
    // Copied for the same reason as the units: a visit may destroy a building. One that an earlier
    // visit brought to zero hit points is then skipped.
    const std::vector<engine::RefPtr<Building>> buildings = scene->getBuildings();
    for (const engine::RefPtr<Building>& building : buildings) {
        if (!building->isEmptyHP() && building_id::isDestructible(building->buildingId) &&
            within(*building, caster, radius)) {
            visit(*building);
        }
    }
}

void playEffect(BaseObj& object, const SkillInfo& row, bool onUnit) {
    if (row.eff_name.empty()) {
        return;
    }
    // Type 0 is the one kind that also plays on buildings; the looped kind below needs onUnit.
    if (row.eff_type == 0) {
        playOnce(object, row.eff_layer, row.eff_name);
        return;
    }
    engine::Node* const node = object.getEffectNode(row.eff_layer);
    if (row.eff_type != 1 || !onUnit || !node) {
        return;
    }
    // btime1 is in milliseconds and the animation wants seconds: 2500 becomes 2.5. Buffs set from
    // the same btime1 thus last as long as the loop.
    const float seconds = static_cast<float>(row.btime1) / 1000.0f;
    if (lumen::AniObj* effect =
            lumen::AniObjMgr::getSingleton().newAniObj(node, row.eff_name, true, true, seconds, 0, true, nullptr, false)) {
        effect->start();
    }
}

void playOnce(BaseObj& object, int layer, const std::string& name) {
    engine::Node* const node = object.getEffectNode(layer);
    if (!node || name.empty()) {
        return;
    }
    // Unlike the looped call in playEffect, this one passes false and -1.0f where that passes true
    // and a number of seconds.
    if (lumen::AniObj* effect =
            lumen::AniObjMgr::getSingleton().newAniObj(node, name, true, false, -1.0f, 0, true, nullptr, false)) {
        effect->start();
    }
}

std::string castName(const Person& caster, const SkillInfo& row) {
    if (row.att_name.empty()) {
        return {};
    }
    // With att_name "cast_" and a direction index of 3 the result is "cast_3"; type 0 would give
    // "cast_" unchanged.
    if (row.att_type == 2) {
        return row.att_name + std::to_string(caster.countDirIndex(caster.direction));
    }
    return row.att_type == 0 ? row.att_name : std::string();
}

void playDeathCast(Person& caster, const SkillInfo& row) {
    PlayerScene* const scene = caster.getScene();
    engine::Node* const world = scene ? scene->worldLayer() : nullptr;
    engine::Node* const node = caster.getEffectNode(row.att_layer);
    const std::string name = castName(caster, row);
    // The parent is needed as well as the node, because the node's position is relative to it.
    if (!world || !node || !node->parent() || name.empty()) {
        return;
    }
    // The depth grows with the sum of the cell coordinates: at cell (12, 7) it is 19 x 4 + 10 =
    // 86.
    const int depth = (caster.getLogicX() + caster.getLogicY()) * 4 + 10;
    lumen::AniObj* const cast =
        lumen::AniObjMgr::getSingleton().newAniObj(world, name, true, false, -1.0f, depth, true, nullptr, false);
    if (cast) {
        // Goes from the parent's space through world space into the world layer's own. The
        // animation is a child of that layer, so it does not depend on the dying caster's nodes.
        cast->setPosition(world->convertToNodeSpace(node->parent()->convertToWorldSpace(node->position())));
        cast->start();
    }
}

void showName(BaseObj& object, const SkillInfo& row, engine::Color3B colour) {
    object.addFlyingFont2(row.name, kTextSize, colour);
}

}  // namespace skill_field

}  // namespace fort
