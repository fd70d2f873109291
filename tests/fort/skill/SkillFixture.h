#pragma once

#include <string>
#include <vector>

#include "../scene/SceneFixture.h"
#include "engine/base/RefPtr.h"
#include "fort/skill/SkillMgr.h"
#include "fort/unit/Person.h"
#include "fort/unit/PersonMgr.h"

namespace skill_test {

// A map scene with a few unit types and a skill table of the test's own:
//   10101  a soldier with 500 hit points and 40 damage
//   30100  a hero with 1000 hit points and 101 damage
//   20201  a villager
// and, beside the scene fixture's buildings, a cannon (10101) and a trap (50101).
class SkillTest : public scene_test::SceneTest {
protected:
    SkillTest() {
        const std::string units =
            "ID,Name,ResID,Hitpoints,Damage,AttackSpeed,AttackRange,Speed\n"
            "10101,soldier,person101,500,40,1000,100,300\n"
            "30100,hero,hero301,1000,101,1000,100,300\n"
            "30101,hero,hero301,1200,120,1000,100,300\n"
            "20201,villager,person202,100,0,1000,100,300\n";
        m_units.reloadFromMem(units.data(), units.size());
        table_test::loadText(m_buildings, table_test::buildText({
            {{"ID", "10101"}, {"BuildingType", "3"}, {"BuildingWidth", "2"}, {"Hitpoints", "800"},
             {"ResName", "cannon1"}},
            {{"ID", "50101"}, {"BuildingType", "9"}, {"BuildingWidth", "1"}, {"Hitpoints", "1"}, {"ResName", "bomb1"}},
        }));
    }

    // Replaces the skill table's rows.
    void skillRows(const std::string& rows) {
        const std::string text =
            "skillid,name,info,needlevel,per,per_begin,att_name,att_layer,att_type,eff_name,eff_layer,eff_type,cd,"
            "bvalue1,bvalue2,btime1,delay\n" +
            rows;
        m_skills.release();
        m_skills.reloadFromMem(text.data(), text.size());
    }

    // A unit of the scene at a cell, on a side.
    fort::Person* unit(int id, int side, int x, int y) {
        engine::RefPtr<fort::Person> made = m_units.newPerson(id, &scene(), side);
        made->init(id, x, y, fort::Person::Normal, 0, 0, 0);
        scene().addToPersons(made.get());
        return made.get();
    }

    // A soldier (500 hit points) of a side at a cell.
    fort::Person* unit_(int x, int y, int side) { return unit(10101, side, x, y); }

    fort::SkillMgr& skills() { return m_skills; }

    fort::PersonMgr m_units;
    fort::ScopedTable<fort::PersonMgr> m_useUnits{m_units};
    fort::SkillMgr m_skills;
    fort::ScopedTable<fort::SkillMgr> m_useSkills{m_skills};
};

}  // namespace skill_test
