#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "fort/object/BuffSlots.h"

namespace engine {
class Node;
}

namespace lumen {
class AniObj;
}

namespace fort {

class Progress2;
class Projectile2;

// Base of everything that fights on the map: buildings (object kind 1) and
// units (object kind 2). It holds the logic cell and footprint, the hit
// points, twenty timed buffs and twenty permanent talents that modify damage,
// speed, attack rate, defence and maximum hit points, the rising numbers and
// the projectiles whose hit image still shows on it.
//
// An engine object: the map scene holds a reference to each, and units,
// projectiles and skills point at their targets through engine::WeakPtr, which
// reads null once the object is gone. Main thread only, inside the scene's step.
class BaseObj : public engine::Ref {
public:
    enum ObjType {
        kBuilding = 1,
        kUnit = 2,
    };
    // Effect node layers (created by the subclass): low, middle, top.
    enum EffectLayer {
        kEffectLow = 0,
        kEffectMiddle = 1,
        kEffectTop = 2,
        kEffectLayers = 3,
    };

    ~BaseObj() override;

    // ----- virtual operations, in the order subclasses meet them ------------
    // Stores the logic cell and recomputes the centre.
    virtual void setLogicPos(int x, int y);
    // Changes the hit points through the defence modifiers (a negative delta is
    // damage). With kill, a delta of exactly -hp empties the object untouched by
    // any modifier. With showNumber the change rises as a green or red number.
    // Hit points may go below 0 here; subclasses clamp and decide death.
    virtual void chgHP(int delta, bool showNumber, bool kill);
    virtual bool isEmptyHP() const { return m_hp <= 0; }
    virtual void setHP(int hp) { m_hp = hp; }
    // The scene point that shots and attackers aim at: above the centre.
    virtual engine::Vec2 getAttackPos() const;
    // Shows or hides the three effect nodes.
    virtual void setVisible(bool visible);
    // The per-step update: buff timers, regeneration in battles, the bar fade.
    virtual void onProc(int ms);
    // The maximum hit points before modifiers: a building's row, a unit's type.
    virtual int getMaxHP() const = 0;
    // Starts a timed buff; a weaker or equal refresh of the same buff is ignored.
    // Slots outside 0 to 19 are refused with a log line.
    virtual void addBuff(int slot, int value, int ms);
    // Loads and frees the object's sprite sheets; nothing in the base.
    virtual void onLoadRes() {}
    virtual void onFreeRes() {}
    // Detaches everything from the scene; the base frees the sheets.
    virtual void releaseFromScene();

    // ----- modifiers ---------------------------------------------------------
    // Outgoing damage through slots 0, 1, 19 and 18; never negative. Draws the
    // battle random sequence only for a talent-18 chance while buff 18 is off.
    int fixDamage(int damage);
    // The duration of one walking step through slots 2 and 3; at least 1.
    int fixSpeed(int stepMs) const;
    // The attack interval through slots 4 and 5; at least 10.
    int fixAttspeed(int periodMs) const;
    // Incoming change through slots 17, 6, 7 and 8 (shields are used up);
    // only damage (a negative delta) is modified.
    int fixHP(int delta);
    // The maximum hit points through slots 14 and 15, clamped to int range.
    int fixMaxHP() const;
    // Lowers the hit points to fixMaxHP when they exceed it; returns fixMaxHP.
    int onChgMaxHP();

    void clearAllBuff();
    // Adds to a talent; slots 14 and 15 then refill the object to its new
    // maximum. Slots outside 0 to 19 are refused with a log line.
    void addTalent(int slot, int value, int chance);
    void removeTalent(int slot);

    // Rising text over the object ("warfont" on the top effect node); null when
    // the effect table lacks the row or the node does not exist.
    lumen::AniObj* addFlyingFont2(const std::string& text, int size, engine::Color3B color);

    // ----- projectiles showing their hit image on this object ---------------
    // Retains the projectile and lists it (a projectile adds itself on arrival).
    void addProjectile2(Projectile2& projectile);
    // Drops every listed projectile, marking it released.
    void releaseProjectile2();
    // Drops the listed projectiles that have finished.
    void onProcProjectile2(int ms);

    // ----- accessors ---------------------------------------------------------
    int getLogicX() const { return m_logicX; }
    int getLogicY() const { return m_logicY; }
    int getHP() const { return m_hp; }
    // The centre on the logic grid: the cell itself below width 2, else
    // (x - width / 2, y - width / 2) with integer halving.
    engine::Vec2 getCenterPt() const { return m_centerPt; }
    int getLogicWidth() const { return m_logicWidth; }
    void setLogicWidth(int width) { m_logicWidth = width; }
    int getObjType() const { return m_objType; }
    bool isVisible() const { return m_visible; }
    // Untargetable while buff 16 is on (the talent does not count).
    bool isHidden() const { return m_buffs[Slot::Hidden].value != 0; }
    // Stunned while buff 11 is on (the talent does not count).
    bool isComa() const { return m_buffs[Slot::Coma].value != 0; }

    const BuffNode& buff(int slot) const { return m_buffs[slot]; }
    const TalentNode& talent(int slot) const { return m_talents[slot]; }
    // Buff plus talent value of a slot.
    int slotValue(int slot) const { return m_buffs[slot].value + m_talents[slot].value; }
    int projectileCount() const { return static_cast<int>(m_projectiles.size()); }

    // Scene nodes of the object (null until the subclass creates them).
    engine::Node* getEffectNode(int layer) const;
    float flyingFontHeight = 84.0f;  // height of rising texts inside the top effect node
    float hpBarFade = 0.0f;          // seconds before hpBar hides; 5 shows it fully
    bool hpBarPinned = false;        // a hero's bar never fades

protected:
    explicit BaseObj(int objType);

    // Sets the effect node of a layer (0 to 2); another layer is refused.
    void setEffectNode(int layer, engine::Node* node);
    // Ends every effect animation on the effect nodes.
    void releaseEffectAnimations();
    // Removes the effect nodes from their parent and drops them.
    void removeEffectNodes();
    // Drops the effect nodes without touching the scene.
    void dropEffectNodes();

    // Fields in the order the step reads them: the few words every step
    // touches first, the slot tables last.
    int m_logicX = 0;
    int m_logicY = 0;
    int m_objType;
    int m_hp = 0;  // set by the subclass
    engine::Vec2 m_centerPt;
    int m_logicWidth = 0;
    bool m_visible = true;
    int m_regenMs = 0;

private:
    // A bit per slot whose buff runs down (remainMs above 0): the step
    // visits only those. Kept by setBuff and clearAllBuff.
    std::uint32_t m_runningBuffs = 0;

protected:
    engine::RefPtr<engine::Node> m_nameLabel;  // owned by the subclass's rules
    engine::RefPtr<Progress2> m_hpBar;         // a unit's bar; buildings leave it empty
    std::array<engine::RefPtr<engine::Node>, kEffectLayers> m_effectNodes;
    TalentSlots m_talents{};

private:
    // Fills a buff slot and keeps m_runningBuffs in step with it.
    void setBuff(int slot, const BuffNode& buff);

    // Each retained while listed.
    std::vector<Projectile2*> m_projectiles;
    // Written only through setBuff and clearAllBuff.
    BuffSlots m_buffs{};
};

}  // namespace fort
