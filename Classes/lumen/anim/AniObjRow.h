#pragma once

#include <string>

namespace lumen {

// The kind codes of "aniobj.csv".
enum AniObjKind {
    kAniNormal = 0,
    kAniFlyingFont = 1,
    kAniWaitFadeOut = 2,
    kAniDown = 3,
    kAniMove = 4,
    kAniFlyingFont2 = 5,
    kAniFlash = 6,
};

// One row of "aniobj.csv": the kind and the parameters as the table holds
// them (times in whole milliseconds, scales in hundredths).
struct AniObjRow {
    int type = kAniNormal;
    std::string strParam1;
    std::string strParam2;
    int intParam[7] = {0, 0, 0, 0, 0, 0, 0};
};

// The code of a type word, compared exactly; false for a word that names no
// kind (such a row plays as "normal").
bool aniObjKindFromWord(const std::string& word, int& kind);

// Why the row cannot make an effect, or null when it can: frame counts out
// of 1 .. 999, negative times, or a missing frame prefix, image or font name.
const char* aniObjRowFault(const AniObjRow& row);

}  // namespace lumen
