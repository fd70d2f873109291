#pragma once

#include <map>

#include "fort/skill/SkillInfo.h"
#include "lumen/table/CheckedTable.h"

namespace fort {

// The hero-skill table "heroskill.csv". So far its rows and their look-up;
// talents, casting and the skill queue come with the unit object.
class SkillMgr : public lumen::CheckedTable {
public:
    static constexpr const char* kFileName = "heroskill.csv";

    // Built and loaded on first use; destroyed at exit. A table in a
    // ScopedTable answers in its place.
    static SkillMgr& getSingleton();

    // An empty table (tests fill it with reloadFromMem).
    SkillMgr() : CheckedTable(kFileName) {}
    ~SkillMgr() override;

    // The row of the skill id, or null. Rows stay in place until release.
    const SkillInfo* getNode(int skillId) const;

    // Empties the table and frees the parsed text.
    void release();
    // Returns the manager itself; nothing calls it.
    SkillMgr* init() { return this; }
    // Returns 1 and leaves the value as it is; nothing calls it.
    int randSkill3(int& /*value*/) { return 1; }

protected:
    // The first row of a skill id wins, also over rows of an earlier load.
    void onLoadEnd() override;

private:
    std::map<int, SkillInfo> m_skills;
};

}  // namespace fort
