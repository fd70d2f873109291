#pragma once

#include <string>

#include "fort/card/BagItemInfo.h"
#include "fort/card/CardMgr.h"
#include "fort/skill/SkillMgr.h"
#include "fort/table/ScopedTable.h"
#include "fort/unit/PersonMgr.h"

namespace card_fixtures {

// Hero units by level: type 301 (card 100011) and a feeble type 302 whose
// full hit points are below 10.
inline const std::string kUnits =
    "ID,Name,Hitpoints\n"
    "30100,hero1,800\n"
    "30105,hero1,1000\n"
    "30115,hero1,1000\n"
    "30120,hero1,1500\n"
    "30200,hero2,5\n"
    "30300,hero3,600\n";

// Colour is the last digit. 100011 appears twice (the first row wins);
// 100025 shares 100011's unit; 100016 has colour 6; 300001 is no hero card.
inline const std::string kCards =
    "heroid,name,exp,needexp,soldierid,type0_per,type0_begin,type1_per,type1_begin,type2_per,type2_begin,"
    "skill0,costtype,cost\n"
    "100011,关羽,5,100,30100,1,2,3,4,5,6,1000100,Diamonds,10\n"
    "100012,张飞,6,0,30200,0,0,0,0,0,0,1000200,Gold,20\n"
    "100013,赵云,7,0,30300,0,0,0,0,0,0,1000300,Elixir,30\n"
    "100014,马超,8,0,30400,0,0,0,0,0,0,1000400,gold,40\n"
    "100025,黄忠,9,0,30100,0,0,0,0,0,0,1000500,hun,50\n"
    "100011,copy,0,0,99900,0,0,0,0,0,0,0,Gold,0\n"
    "100016,other,0,0,30600,0,0,0,0,0,0,0,Gold,0\n"
    "200001,魂,3,0,0,0,0,0,0,0,0,0,Gold,0\n"
    "300001,none,0,0,0,0,0,0,0,0,0,0,Gold,0\n";

// The cards' active skills at levels 0 to 2, and the talents 20001 and 20003
// in their five colours.
inline std::string skillText() {
    std::string text =
        "skillid,name,info,needlevel,per,per_begin,att_name,att_layer,att_type,eff_name,eff_layer,eff_type,cd,"
        "bvalue1,bvalue2,btime1,delay\n";
    for (const int type : {10001, 10002, 10003, 10004, 10005}) {
        for (int level = 0; level <= 2; ++level) {
            text += std::to_string(type * 100 + level) + ",skill,,0,0,0,,0,0,,0,0,1000,0,0,0,0\n";
        }
    }
    for (const int type : {20001, 20003}) {
        for (int colour = 0; colour < 5; ++colour) {
            text += std::to_string(type * 100 + colour) + ",talent,,0,0,0,,0,0,,0,0,0,0,10,0,0\n";
        }
    }
    return text;
}

// A card manager over the fixture tables, independent of the process-wide ones.
struct Cards {
    Cards() {
        units.reloadFromMem(kUnits.data(), kUnits.size());
        mgr.reloadFromMem(kCards.data(), kCards.size());
        const std::string skillRows = skillText();
        skills.reloadFromMem(skillRows.data(), skillRows.size());
    }
    fort::PersonMgr units;
    fort::ScopedTable<fort::PersonMgr> useUnits{units};
    fort::SkillMgr skills;
    fort::ScopedTable<fort::SkillMgr> useSkills{skills};
    fort::CardMgr mgr;
};

inline fort::BagItemInfo card(int bagid, int cardid, int station = 0, int skilllevel = 0, int skillexp = 0) {
    fort::BagItemInfo item;
    item.bagid = bagid;
    item.cardid = cardid;
    item.station = station;
    item.skilllevel = skilllevel;
    item.skillexp = skillexp;
    return item;
}

}  // namespace card_fixtures
