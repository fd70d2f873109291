/*
 * Keeps the hit points of a battle object and the modifiers that act on its combat values. Each
 * slot can hold a timed buff and a talent, and the fix functions work out effective values from
 * them at the time of the call. chgHP() applies damage and healing, sending all but an exact kill
 * through fixHP(). onProc() advances time: it expires buffs, regenerates HP and fades the HP bar.
 * m_runningBuffs marks the buffs with time left, so any code that writes m_buffs must keep it in
 * step, as setBuff() does.
 */
#include "fort/object/BaseObj.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "fort/effect/Progress2.h"
#include "fort/object/SceneGrid.h"
#include "fort/battle/RandMgr.h"
#include "fort/state/LogicInfo.h"
#include "lumen/anim/AniObjMgr.h"
#include "lumen/anim/AniObj_FlyingFont2.h"
#include "lumen/text/ViewStringMgr.h"

namespace fort {

namespace {

// Percentages and chances are in ten-thousandths: 2500 stands for 25%.
constexpr int kPercentBase = 10000;
constexpr int kNumberSize = 50;
constexpr float kHpBarFadeSeconds = 5.0f;
const engine::Color3B kGreen{0, 255, 0};
const engine::Color3B kRed{255, 0, 0};
const engine::Color3B kBlue{0, 0, 255};

// Sums are formed in 64 bits and cut to the int range here, so extreme values saturate instead of
// wrapping.
int clampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

int clampToInt(double value) {
    // Converting an out-of-range double to int is undefined, so both ends are handled before the
    // cast, which drops the fraction.
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// 1 + a percentage per 10,000.
double pctFactor(int pct) {
    // 2500 gives 1.25, and -10000 gives 0.
    return static_cast<double>(pct) / kPercentBase + 1.0;
}

bool chanceHits(int chance) {
    // With a chance of 0 no random number is drawn, so the slot does not advance the random
    // sequence.
    return chance != 0 && RandMgr::getSingleton().randWar(kPercentBase) < chance;
}

}  // namespace

BaseObj::BaseObj(int objType) : m_objType(objType) {}

BaseObj::~BaseObj() {
    releaseProjectile2();  // the list holds a reference to each
}

void BaseObj::setLogicPos(int x, int y) {
    m_logicX = x;
    m_logicY = y;
    // Integer division: at x = 10 a width of 3 gives 9 and a width of 4 gives 8. The width is read
    // at this moment, so it has to be set before the position.
    if (m_logicWidth > 1) {
        m_centerPt = {static_cast<float>(x - m_logicWidth / 2), static_cast<float>(y - m_logicWidth / 2)};
    } else {
        m_centerPt = {static_cast<float>(x), static_cast<float>(y)};
    }
}

void BaseObj::chgHP(int delta, bool showNumber, bool kill) {
    // A kill for exactly the current HP skips fixHP(), so invulnerability, armour and shields
    // cannot stop it. It shows no number and adds nothing to Rage.
    if (kill && static_cast<std::int64_t>(delta) == -static_cast<std::int64_t>(m_hp)) {
        m_hp = 0;
        return;
    }
    delta = fixHP(delta);
    m_hp = clampToInt(static_cast<std::int64_t>(m_hp) + delta);
    if (delta < 0) {
        const std::int64_t taken = -static_cast<std::int64_t>(delta);
        // Rage collects the damage that got past armour and shields; fixDamage() later multiplies
        // this sum by the slot's value. Buff and talent each keep their own sum.
        if (m_buffs[Slot::Rage].value != 0) {
            m_buffs[Slot::Rage].accum = clampToInt(m_buffs[Slot::Rage].accum + taken);
        }
        if (m_talents[Slot::Rage].value != 0) {
            m_talents[Slot::Rage].accum = clampToInt(m_talents[Slot::Rage].accum + taken);
        }
    }
    if (showNumber && delta != 0) {
        char text[16];
        std::snprintf(text, sizeof text, delta > 0 ? "+%d" : "%d", delta);
        addFlyingFont2(text, kNumberSize, delta > 0 ? kGreen : kRed);
    }
}

engine::Vec2 BaseObj::getAttackPos() const {
    engine::Vec2 point = countScenePt(m_centerPt.x, m_centerPt.y);
    point.x += m_logicWidth % 2 == 0 ? 56.0f : 28.0f;
    point.y += 42.0f;
    return point;
}

void BaseObj::setVisible(bool visible) {
    for (const auto& node : m_effectNodes) {
        if (node) {
            node->setVisible(visible);
        }
    }
    m_visible = visible;
}

void BaseObj::onProc(int ms) {
    // Lowest slot first, as the maximum-HP slots' ends must come.
    for (std::uint32_t running = m_runningBuffs; running != 0; running &= running - 1) {
        // Takes the lowest set bit, which the loop then clears: a mask of binary 1010 visits slots
        // 1 and 3. `running` is a copy, so setBuff() may change m_runningBuffs meanwhile.
        const int slot = __builtin_ctz(running);
        BuffNode& buff = m_buffs[slot];
        buff.remainMs -= ms;
        if (buff.remainMs < 1) {
            setBuff(slot, BuffNode{});
            // Runs after the slot is emptied, so the maximum is computed without the expired bonus
            // and HP is cut down to it.
            if (slot == Slot::MaxHpAdd || slot == Slot::MaxHpPct) {
                onChgMaxHP();
            }
        }
    }
    m_regenMs += ms;
    // Counts whole seconds and keeps the remainder: 2500 ms from zero gives two ticks and leaves
    // 500. Outside attack mode the time is used up too, so no healing piles up for later.
    while (m_regenMs > 999) {
        m_regenMs -= 1000;
        const int regen = slotValue(Slot::Regen);
        if (LogicInfo::getSingleton().isAttackMode() && (m_buffs[Slot::Regen].value != 0 || m_talents[Slot::Regen].value != 0)) {
            chgHP(regen, true, false);
        }
    }
    if (hpBarPinned || hpBarFade <= 0) {
        return;
    }
    hpBarFade -= static_cast<float>(ms) / 1000.0f;
    if (hpBarFade > 0) {
        if (m_hpBar && m_hpBar->isVisible()) {
            // At 2.5 seconds left the opacity is 127. The minimum covers a fade time set above
            // kHpBarFadeSeconds, which would not fit in a byte.
            m_hpBar->setOpacity(static_cast<std::uint8_t>(std::min(255.0f, hpBarFade * 255.0f / kHpBarFadeSeconds)));
        }
        return;
    }
    hpBarFade = 0;
    if (m_hpBar) {
        m_hpBar->setVisible(false);
    }
}

void BaseObj::addBuff(int slot, int value, int ms) {
    if (!Slot::isValid(slot)) {
        engine::logWarning("buff slot %d refused: slots are 0 to %d", slot, Slot::kCount - 1);
        return;
    }
    BuffNode& buff = m_buffs[slot];
    // The same value with less time does not shorten a running buff. Any other call replaces it
    // and restarts its accum at 0.
    if (buff.value == value && buff.remainMs >= ms) {
        return;
    }
    setBuff(slot, BuffNode{value, ms, 0});
    if (slot == Slot::MaxHpAdd || slot == Slot::MaxHpPct) {
        onChgMaxHP();
    }
}

void BaseObj::setBuff(int slot, const BuffNode& buff) {
    m_buffs[slot] = buff;
    const std::uint32_t bit = 1u << slot;
    // A buff stored without a positive time gets no bit, so onProc() never counts it down; it
    // stays until it is replaced or cleared.
    m_runningBuffs = buff.remainMs > 0 ? m_runningBuffs | bit : m_runningBuffs & ~bit;
}

void BaseObj::releaseFromScene() {
    onFreeRes();
}

// Flat bonuses come first, then the percentage, then Rage, then the multiplier, so Rage is scaled
// only by the last. Damage 100 with a flat 20 and 5000 in DamagePct gives 180; a Rage value of 2
// with 15 collected makes it 210, and a DamageMul buff of 15000 makes it 315.
int BaseObj::fixDamage(int damage) {
    const std::int64_t base =
        static_cast<std::int64_t>(damage) + m_buffs[Slot::DamageAdd].value + m_talents[Slot::DamageAdd].value;
    std::int64_t d = clampToInt(static_cast<double>(base) * pctFactor(slotValue(Slot::DamagePct)));
    if (m_buffs[Slot::Rage].value != 0) {
        d += static_cast<std::int64_t>(m_buffs[Slot::Rage].value) * m_buffs[Slot::Rage].accum;
    }
    if (m_talents[Slot::Rage].value != 0) {
        d += static_cast<std::int64_t>(m_talents[Slot::Rage].value) * m_talents[Slot::Rage].accum;
    }
    const int result = clampToInt(std::max<std::int64_t>(d, 0));
    // A buff applies to every hit and takes the place of the talent, whose chance is then not even
    // rolled.
    if (m_buffs[Slot::DamageMul].value != 0) {
        return std::max(0, clampToInt(static_cast<double>(result) * m_buffs[Slot::DamageMul].value / kPercentBase));
    }
    if (chanceHits(m_talents[Slot::DamageMul].chance)) {
        return std::max(0, clampToInt(static_cast<double>(result) * m_talents[Slot::DamageMul].value / kPercentBase));
    }
    return result;
}

int BaseObj::fixSpeed(int stepMs) const {
    if (stepMs <= 0) {
        return 1;
    }
    // Bonuses apply to speed, the inverse of the step time. A step of 300 ms is speed 24; with 6
    // added and 2500 in SpeedPct it becomes 37.5, a step of 192 ms.
    double speed = 7200.0 / stepMs;
    speed += slotValue(Slot::SpeedAdd);
    speed *= pctFactor(slotValue(Slot::SpeedPct));
    if (speed <= 0) {
        // No speed left: the slowest step there is.
        return INT_MAX;
    }
    return std::max(1, clampToInt(7200.0 / speed));
}

int BaseObj::fixAttspeed(int periodMs) const {
    const double period = static_cast<double>(periodMs) + slotValue(Slot::AttackPeriodAdd);
    // These slots act on the period itself, so negative values make attacks faster, down to 10 ms
    // at the least.
    return std::max(10, clampToInt(period * pctFactor(slotValue(Slot::AttackPeriodPct))));
}

int BaseObj::fixHP(int delta) {
    if (delta >= 0) {
        return delta;
    }
    const TalentNode& invulnerable = m_talents[Slot::Invulnerable];
    // The buff is tested first and blocks every hit; the talent rolls its chance for each hit only
    // without it.
    if (m_buffs[Slot::Invulnerable].value != 0 || chanceHits(invulnerable.chance)) {
        addFlyingFont2(lumen::ViewStringMgr::getSingleton().getValue("buff_super"), kNumberSize, kBlue);
        return 0;
    }
    // Flat armour, then percentage armour, then shields. A hit of 100 against 20 flat and 2500
    // percentage armour leaves 60; a buff shield of 50 takes 50 of it, and a talent shield of 30
    // takes the last 10 and keeps 20.
    std::int64_t d = -static_cast<std::int64_t>(delta) - slotValue(Slot::ArmourAdd);
    d = clampToInt(static_cast<double>(d) * (1.0 - static_cast<double>(slotValue(Slot::ArmourPct)) / kPercentBase));
    // Armour stronger than the hit gives 0 and does not turn damage into healing.
    d = std::max<std::int64_t>(d, 0);
    std::int64_t absorbed = 0;
    // The pointers reach the stored values, so what a shield absorbs is used up for later hits.
    // The buff is spent before the talent.
    for (std::int32_t* shield : {&m_buffs[Slot::Shield].value, &m_talents[Slot::Shield].value}) {
        if (*shield <= 0) {
            continue;
        }
        const std::int64_t taken = std::min<std::int64_t>(*shield, d);
        *shield -= static_cast<std::int32_t>(taken);
        absorbed += taken;
        d -= taken;
    }
    // Shown only when shields took all that armour let through; a partly absorbed hit shows just
    // the HP number from chgHP().
    if (d == 0 && absorbed > 0) {
        char text[64];
        std::snprintf(text, sizeof text, "%s %lld", lumen::ViewStringMgr::getSingleton().getValue("buff_against").c_str(),
                      static_cast<long long>(absorbed));
        addFlyingFont2(text, kNumberSize, kBlue);
    }
    return clampToInt(-d);
}

int BaseObj::fixMaxHP() const {
    const double base = static_cast<double>(getMaxHP()) + slotValue(Slot::MaxHpAdd);
    return clampToInt(base * pctFactor(slotValue(Slot::MaxHpPct)));
}

int BaseObj::onChgMaxHP() {
    const int maxHp = fixMaxHP();
    // Only lowers HP: a higher maximum does not heal by itself.
    m_hp = std::min(m_hp, maxHp);
    return maxHp;
}

void BaseObj::clearAllBuff() {
    m_buffs.fill(BuffNode{});
    // The nodes are overwritten without setBuff(), so the mask is cleared by hand. Talents stay.
    m_runningBuffs = 0;
}

void BaseObj::addTalent(int slot, int value, int chance) {
    if (!Slot::isValid(slot)) {
        engine::logWarning("talent slot %d refused: slots are 0 to %d", slot, Slot::kCount - 1);
        return;
    }
    TalentNode& talent = m_talents[slot];
    // Talents in one slot add up, where a new buff replaces the old one.
    talent.value = clampToInt(static_cast<std::int64_t>(talent.value) + value);
    talent.chance = clampToInt(static_cast<std::int64_t>(talent.chance) + chance);
    if (slot == Slot::MaxHpAdd || slot == Slot::MaxHpPct) {
        onChgMaxHP();
        // Unlike a buff, a talent in these slots also sets HP to the new maximum.
        setHP(fixMaxHP());
    }
}

void BaseObj::removeTalent(int slot) {
    if (!Slot::isValid(slot)) {
        engine::logWarning("talent slot %d refused: slots are 0 to %d", slot, Slot::kCount - 1);
        return;
    }
    m_talents[slot].value = 0;
    m_talents[slot].accum = 0;
    if (slot == Slot::MaxHpAdd || slot == Slot::MaxHpPct) {
        onChgMaxHP();
        setHP(fixMaxHP());
    }
}

lumen::AniObj* BaseObj::addFlyingFont2(const std::string& text, int size, engine::Color3B color) {
    engine::Node* const node = m_effectNodes[kEffectTop].get();
    if (!node) {
        return nullptr;
    }
    lumen::AniObj* const effect =
        lumen::AniObjMgr::getSingleton().newAniObj(node, "warfont", true, false, 1.0f, 0, false, nullptr, false);
    if (!effect) {
        return nullptr;
    }
    effect->setPosition({0.0f, flyingFontHeight});
    // An effect of another type is still placed and started, only without the text.
    if (auto* const font = dynamic_cast<lumen::AniObj_FlyingFont2*>(effect)) {
        font->setString(text);
        font->setFontSize(size);
        font->setFontColor(color);
    }
    effect->start();
    return effect;
}

engine::Node* BaseObj::getEffectNode(int layer) const {
    return layer >= 0 && layer < kEffectLayers ? m_effectNodes[layer].get() : nullptr;
}

void BaseObj::setEffectNode(int layer, engine::Node* node) {
    if (layer < 0 || layer >= kEffectLayers) {
        engine::logWarning("effect layer %d refused: layers are 0 to %d", layer, kEffectLayers - 1);
        return;
    }
    m_effectNodes[layer].reset(node);
}

void BaseObj::releaseEffectAnimations() {
    for (const auto& node : m_effectNodes) {
        if (node) {
            lumen::AniObjMgr::getSingleton().releaseAllAni(node.get());
        }
    }
}

void BaseObj::removeEffectNodes() {
    // Animations are released while their nodes are still held here; afterwards m_effectNodes
    // could no longer reach them.
    releaseEffectAnimations();
    for (auto& node : m_effectNodes) {
        if (node && node->parent()) {
            node->parent()->removeChild(node.get(), true);
        }
        node.reset();
    }
}

// Only lets go of the nodes: animations and parents are left alone, unlike in removeEffectNodes().
void BaseObj::dropEffectNodes() {
    for (auto& node : m_effectNodes) {
        node.reset();
    }
}

}  // namespace fort
