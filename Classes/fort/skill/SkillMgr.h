#pragma once

#include <cstddef>
#include <list>
#include <map>

#include "engine/base/WeakPtr.h"
#include "fort/skill/SkillInfo.h"
#include "lumen/table/CheckedTable.h"

namespace fort {

class Person;

// The hero-skill service: the table "heroskill.csv" (one row per skill id,
// talent rows among them), the talents it gives units, the casting of the
// active skills and the queue in which a cast waits for its row's delay
// before its effect runs.
//
// The queue advances only in the map scene's step (onIdle, with the step's
// milliseconds). It holds its casters weakly: a cast whose caster has been
// destroyed, or taken off the map since, is dropped unrun, so no cast of an
// earlier battle reaches into the next one.
class SkillMgr : public lumen::CheckedTable {
public:
    static constexpr const char* kFileName = "heroskill.csv";
    // Skill types (id / 100) with an effect; 10012 is the death skill.
    static constexpr int kFirstType = 10001;
    static constexpr int kDeathSkillType = 10012;
    static constexpr int kLastType = 10018;

    // One pending cast.
    struct _skillNode {
        engine::WeakPtr<Person> caster;
        int skillType = 0;                     // the skill id / 100
        const SkillInfo* skillInfo = nullptr;  // a row of the table; rows never move
        int delayLeft = 0;                     // ms until the effect runs
    };

    // Built and loaded on first use; destroyed at exit. A table in a
    // ScopedTable answers in its place.
    static SkillMgr& getSingleton();

    // An empty table (tests fill it with reloadFromMem).
    SkillMgr() : CheckedTable(kFileName) {}
    ~SkillMgr() override;

    // The row of the skill id, or null. Rows stay in place until release.
    const SkillInfo* getNode(int skillId) const;
    // Whether the id names a death skill (type 10012), which runs at its cast.
    static bool isDeathSkill(int skillId) { return skillId / 100 == kDeathSkillType; }

    // Gives the unit the permanent talent of a talent row: slot bvalue1 gains
    // bvalue2 with the chance btime1. An id the table lacks, or a row whose
    // slot lies outside 0 to 19, changes nothing and is logged.
    void addTalent(Person* unit, int skillId);

    // Starts a cast: the battle-log command, the name over the caster, its
    // casting state and cast animation, and the queue entry; a death skill
    // runs its effect at once instead. An id the table lacks does nothing.
    void useSkill(Person* caster, int skillId);
    // Counts every pending cast down by the step's milliseconds and runs, in
    // cast order, those that are due. Casts whose caster is gone are dropped.
    void onIdle(int elapsedMs);
    // Drops every pending cast (a new battle, a cleared scene).
    void clearQueue() { m_queue.clear(); }
    const std::list<_skillNode>& queue() const { return m_queue; }

    // The effects of the eighteen active skill types (the queue runs them).
    void useSkill_10001(Person* caster, const SkillInfo& row);
    void useSkill_10002(Person* caster, const SkillInfo& row);
    void useSkill_10003(Person* caster, const SkillInfo& row);
    void useSkill_10004(Person* caster, const SkillInfo& row);
    void useSkill_10005(Person* caster, const SkillInfo& row);
    void useSkill_10006(Person* caster, const SkillInfo& row);
    void useSkill_10007(Person* caster, const SkillInfo& row);
    void useSkill_10008(Person* caster, const SkillInfo& row);
    void useSkill_10009(Person* caster, const SkillInfo& row);
    void useSkill_10010(Person* caster, const SkillInfo& row);
    void useSkill_10011(Person* caster, const SkillInfo& row);
    void useSkill_10012(Person* caster, const SkillInfo& row);
    void useSkill_10013(Person* caster, const SkillInfo& row);
    void useSkill_10014(Person* caster, const SkillInfo& row);
    void useSkill_10015(Person* caster, const SkillInfo& row);
    void useSkill_10016(Person* caster, const SkillInfo& row);
    void useSkill_10017(Person* caster, const SkillInfo& row);
    void useSkill_10018(Person* caster, const SkillInfo& row);
    // The effect of a skill type; false for a type without one.
    bool runEffect(int skillType, Person* caster, const SkillInfo& row);

    // Empties the table and frees the parsed text.
    void release();
    // Returns the manager itself; nothing calls it.
    SkillMgr* init() { return this; }
    // Returns 1 and leaves the value as it is; nothing calls it.
    int randSkill3(int& /*value*/) { return 1; }

protected:
    // The first row of a skill id wins, also over rows of an earlier load. A
    // negative delay is read as 0, with a log line.
    void onLoadEnd() override;

private:
    std::map<int, SkillInfo> m_skills;
    std::list<_skillNode> m_queue;  // in cast order
};

}  // namespace fort
