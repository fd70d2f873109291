/*
 * Keeps the skill rows in a map by skill id and answers look-ups from it. onLoadEnd turns the
 * parsed table into rows, and getSingleton hands out either a scoped replacement or the shared
 * table. Pending casts point straight at rows, so the rows may only be dropped once the queue is
 * empty.
 */
#include "fort/skill/SkillMgr.h"

#include "fort/table/ScopedTable.h"

namespace fort {

namespace {

constexpr const char* kColumns[] = {"skillid",  "name",     "info",      "needlevel", "per",      "per_begin",
                                    "att_name", "att_layer", "att_type", "eff_name",  "eff_layer", "eff_type",
                                    "cd",       "bvalue1",  "bvalue2",   "btime1",    "delay"};

}  // namespace

SkillMgr& SkillMgr::getSingleton() {
    // Asked on every call and before the static table is touched, so a replacement in force also
    // keeps the file from being loaded.
    if (SkillMgr* const replaced = ScopedTable<SkillMgr>::current()) {
        return *replaced;
    }
    static SkillMgr table;
    // The comma expression discards load's result and yields true; as a static's initialiser it
    // runs just once.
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
    m_queue.clear();  // its entries point at rows
    m_skills.clear();
    lumen::BaseCSV::release();
}

void SkillMgr::onLoadEnd() {
    checkColumns(kColumns);
    for (int r = 1; r < getHeight(); ++r) {
        // A row without a readable key is skipped and loading goes on.
        if (!readKey("skillid", r)) {
            continue;
        }
        SkillInfo row;
        row.skillid = readInt("skillid", r);
        row.name = readText("name", r);
        row.info = readText("info", r);
        row.needlevel = readInt("needlevel", r);
        row.per = readInt("per", r);
        row.per_begin = readInt("per_begin", r);
        row.att_name = readText("att_name", r);
        row.att_layer = readInt("att_layer", r);
        row.att_type = readInt("att_type", r);
        row.eff_name = readText("eff_name", r);
        row.eff_layer = readInt("eff_layer", r);
        row.eff_type = readInt("eff_type", r);
        row.cd = readInt("cd", r);
        row.bvalue1 = readInt("bvalue1", r);
        row.bvalue2 = readInt("bvalue2", r);
        row.btime1 = readInt("btime1", r);
        row.delay = readInt("delay", r);
        if (row.delay < 0) {
            logRow(r, "has the delay %d; read as 0", row.delay);
            row.delay = 0;
        }
        // emplace leaves an existing id untouched, so row pointers held by the queue keep their
        // contents through another load.
        m_skills.emplace(row.skillid, row);
    }
}

}  // namespace fort
