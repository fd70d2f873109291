/*
 * Folds the battle into one 64-bit number by feeding a local Fingerprint word by word. The random
 * positions go in first, then the buildings, the units one side after the other, and the
 * projectiles, each list in its stored order. The order of the add calls is part of the result, so
 * moving, adding or dropping one changes the number for an unchanged battle.
 */
#include "fort/scene/BattleStateHash.h"

#include <cstring>

#include "engine/sprites/Sprite.h"
#include "fort/battle/RandMgr.h"
#include "fort/building/Building.h"
#include "fort/effect/Projectile2.h"
#include "fort/scene/PlayerScene.h"
#include "fort/unit/Person.h"
#include "fort/util/PlainRand.h"

namespace fort {

namespace {

// FNV-1a over 32-bit words.
class Fingerprint {
public:
    void add(std::uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            // Shifting takes the low byte first whatever the machine's byte order: 0x01020304
            // feeds 04, 03, 02, 01.
            m_hash ^= (word >> (8 * i)) & 0xffu;
            m_hash *= 0x100000001b3ull;
        }
    }
    void add(int value) { add(static_cast<std::uint32_t>(value)); }
    void add(bool value) { add(value ? 1u : 0u); }
    void add(float value) {
        std::uint32_t bits = 0;
        // The exact bits count, without rounding: 0.0f and -0.0f compare equal but hash
        // differently.
        std::memcpy(&bits, &value, sizeof bits);
        add(bits);
    }
    void add(engine::Vec2 point) {
        add(point.x);
        add(point.y);
    }
    std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 0xcbf29ce484222325ull;
};

void addTarget(Fingerprint& print, const BaseObj* target) {
    // No target adds the single word 0; a target adds two words, the first being kind 1 or 2, so
    // the cases stay apart. A target that is gone reads as null and hashes like none.
    if (!target) {
        print.add(0);
        return;
    }
    print.add(target->getObjType());
    // An index rather than the pointer, since addresses differ from run to run. The object kind
    // decides the cast, so it must match the real class.
    print.add(target->getObjType() == BaseObj::kBuilding ? static_cast<const Building*>(target)->sceneIndex
                                                         : static_cast<const Person*>(target)->warIndex);
}

void addBuilding(Fingerprint& print, const Building& building) {
    print.add(building.sceneIndex);
    print.add(building.buildingId);
    print.add(building.getLogicX());
    print.add(building.getLogicY());
    print.add(building.getHP());
    print.add(building.isEmptyHP());
    print.add(building.isVisible());
    print.add(building.projectileCount());
}

void addUnit(Fingerprint& print, const Person& unit) {
    print.add(unit.side);
    print.add(unit.warIndex);
    print.add(unit.unitId);
    print.add(unit.getLogicX());
    print.add(unit.getLogicY());
    print.add(unit.tileOffset);
    // A unit without a body adds no position words.
    if (const engine::Sprite* const body = unit.getBody()) {
        print.add(body->position());
    }
    print.add(unit.getHP());
    print.add(unit.state);
    print.add(unit.phase);
    print.add(unit.placement);
    print.add(unit.stepRemainMs);
    print.add(unit.attackTimerMs);
    print.add(unit.retargetTimer);
    print.add(unit.autoSkillRemain);
    // Only the path's length goes in, not its steps.
    print.add(static_cast<int>(unit.path.size()));
    print.add(unit.destTile);
    addTarget(print, unit.target.get());
}

}  // namespace

std::uint64_t battleStateHash(const PlayerScene& scene) {
    Fingerprint print;
    // Both random sequences the battle draws from.
    print.add(RandMgr::getSingleton().warNumber());
    // The position has 64 bits and add takes 32, so it goes in as a low and a high word.
    const std::uint64_t plain = PlainRand::shared().position();
    print.add(static_cast<std::uint32_t>(plain));
    print.add(static_cast<std::uint32_t>(plain >> 32));
    for (const engine::RefPtr<Building>& building : scene.getBuildings()) {
        addBuilding(print, *building);
    }
    for (int side = 0; side < PlayerScene::kSides; ++side) {
        for (const engine::RefPtr<Person>& unit : scene.getPersons(side)) {
            addUnit(print, *unit);
        }
    }
    for (const engine::RefPtr<Projectile2>& projectile : scene.projectiles()) {
        print.add(projectile->position());
        print.add(projectile->isFinished());
    }
    return print.value();
}

}  // namespace fort
