/*
 * Turns type words into kind codes and decides whether a row's parameters are usable. Both
 * functions work on plain values without touching the engine. Which parameters count depends on
 * the kind, so the checks in aniObjRowFault must stay in step with how AniObjMgr::createKind reads
 * the same positions.
 */
#include "lumen/anim/AniObjRow.h"

namespace lumen {

namespace {

constexpr int kMaxFrames = 999;

bool badCount(const int count) {
    return count < 1 || count > kMaxFrames;
}

// Reports the first fault only, in the order prefix, count, delay. A delay of 0 passes.
const char* frameFault(const std::string& prefix, const int count, const int delay) {
    if (prefix.empty()) {
        return "no frame prefix";
    }
    if (badCount(count)) {
        return "frame count outside 1 to 999";
    }
    if (delay < 0) {
        return "negative frame delay";
    }
    return nullptr;
}

}  // namespace

bool aniObjKindFromWord(const std::string& word, int& kind) {
    struct Entry {
        const char* word;
        int kind;
    };
    static const Entry kWords[] = {
        {"normal", kAniNormal},       {"flyingfont", kAniFlyingFont}, {"waitfadeout", kAniWaitFadeOut},
        {"down", kAniDown},           {"move", kAniMove},             {"flyingfont2", kAniFlyingFont2},
        {"flash", kAniFlash},
    };
    for (const Entry& entry : kWords) {
        if (word == entry.word) {
            kind = entry.kind;
            return true;
        }
    }
    // The kind is set even on failure, so a caller may go on with it: "Flash" with a capital gives
    // false and kAniNormal.
    kind = kAniNormal;
    return false;
}

const char* aniObjRowFault(const AniObjRow& row) {
    const int* p = row.intParam;
    switch (row.type) {
        case kAniNormal:
            return frameFault(row.strParam1, p[0], p[1]);
        case kAniFlash:
            // The period sits in the fourth parameter; the frame parameters are in the same places
            // as for the normal kind.
            if (p[3] < 0) {
                return "negative pulse period";
            }
            return frameFault(row.strParam1, p[0], p[1]);
        case kAniMove:
            return frameFault(row.strParam1, p[0], p[1]);
        case kAniDown:
            // This kind has two frame sequences, the fall and the impact, and both must be usable.
            if (const char* fault = frameFault(row.strParam1, p[0], p[1])) {
                return fault;
            }
            if (const char* fault = frameFault(row.strParam2, p[2], p[3])) {
                return fault;
            }
            return p[5] < 0 ? "negative fall time" : nullptr;
        case kAniWaitFadeOut:
            if (row.strParam1.empty()) {
                return "no image name";
            }
            return p[0] < 0 || p[1] < 0 || p[2] < 0 ? "negative wait, show or fade time" : nullptr;
        case kAniFlyingFont:
            if (row.strParam1.empty()) {
                return "no image-font name";
            }
            // Only the time is checked; the second parameter may have any value.
            return p[0] < 0 ? "negative flight time" : nullptr;
        case kAniFlyingFont2:
            return p[0] < 0 ? "negative flight time" : nullptr;
        // The word lookup cannot produce such a code, so this answers rows filled in by other
        // means.
        default:
            return "unknown kind";
    }
}

}  // namespace lumen
