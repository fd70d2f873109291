#include "fort/skill/SkillMgr.h"

#include "engine/base/Log.h"
#include "fort/table/ScopedTable.h"

namespace fort {

namespace {

constexpr const char* kColumns[] = {"skillid",  "name",     "info",      "needlevel", "per",      "per_begin",
                                    "att_name", "att_layer", "att_type", "eff_name",  "eff_layer", "eff_type",
                                    "cd",       "bvalue1",  "bvalue2",   "btime1",    "delay"};

}  // namespace

SkillMgr& SkillMgr::getSingleton() {
    if (SkillMgr* const replaced = ScopedTable<SkillMgr>::current()) {
        return *replaced;
    }
    static SkillMgr table;
    static const bool loaded = (table.load(kFileName), true);
    (void)loaded;
    return table;
}

SkillMgr::~SkillMgr() {
    release();
}

const SkillInfo* SkillMgr::getNode(int skillId) const {
    const auto found = m_skills.find(skillId);
    return found == m_skills.end() ? nullptr : &found->second;
}

void SkillMgr::release() {
    m_skills.clear();
    lumen::BaseCSV::release();
}

void SkillMgr::onLoadEnd() {
    if (getHeight() == 0) {
        return;
    }
    for (const char* column : kColumns) {
        if (!get(column, 0)) {
            engine::logWarning("%s: no column \"%s\", read as 0", kFileName, column);
        }
    }
    for (int r = 1; r < getHeight(); ++r) {
        const char* const id = get("skillid", r);
        if (!id || !*id) {
            engine::logWarning("%s: row %d has no skillid, skipped", kFileName, r);
            continue;
        }
        SkillInfo row;
        row.skillid = getInt("skillid", r);
        row.name = getString("name", r);
        row.info = getString("info", r);
        row.needlevel = getInt("needlevel", r);
        row.per = getInt("per", r);
        row.per_begin = getInt("per_begin", r);
        row.att_name = getString("att_name", r);
        row.att_layer = getInt("att_layer", r);
        row.att_type = getInt("att_type", r);
        row.eff_name = getString("eff_name", r);
        row.eff_layer = getInt("eff_layer", r);
        row.eff_type = getInt("eff_type", r);
        row.cd = getInt("cd", r);
        row.bvalue1 = getInt("bvalue1", r);
        row.bvalue2 = getInt("bvalue2", r);
        row.btime1 = getInt("btime1", r);
        row.delay = getInt("delay", r);
        m_skills.emplace(row.skillid, row);
    }
}

}  // namespace fort
