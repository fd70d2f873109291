#pragma once

#include <string>

namespace fort {

// One row of the hero-skill table "heroskill.csv". A skill id is skill type x
// 100 + level; talent rows live in the same table. Fields carry their column
// names.
struct SkillInfo {
    int skillid = 0;
    std::string name;  // shown over the caster and in the hero screens
    std::string info;  // the hero screens' description
    int needlevel = 0;
    int per = 0;
    int per_begin = 0;
    std::string att_name;  // cast animation (or the prefix of directional ones)
    int att_layer = 0;
    int att_type = 0;
    std::string eff_name;  // animation on each affected object
    int eff_layer = 0;
    int eff_type = 0;
    int cd = 0;       // automatic cast interval, ms
    int bvalue1 = 0;  // a talent row: the talent slot 0 to 19
    int bvalue2 = 0;  // a talent row: the value added to it
    int btime1 = 0;   // a talent row: its chance per 10000
    int delay = 0;    // ms from the cast to the effect
};

}  // namespace fort
