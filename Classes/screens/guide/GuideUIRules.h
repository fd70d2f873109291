#pragma once

#include "fort/guide/GuidePairs.h"

// The speech box's rules without a box: each speech pair's text and how
// much markup it holds, where OK moves the tutorial, and how high the text
// stands for its length.
namespace guide_ui_rules {

struct Speech {
    fort::guide_steps::Pair at;
    const char* key;  // of the view strings
    int markups;      // "#RRGGBB" colour marks in its text, 7 bytes each
    // Where OK moves the tutorial, and whether the box closes first (else it
    // stays and shows the next pair's text).
    fort::guide_steps::Pair next;
    bool closes;
};

// The speech of a pair; null for a pair without one.
const Speech* speechAt(int step, int subStep);

// Characters of a text of that many bytes with that many markups, three
// bytes to a character; never below 0.
int characters(int bytes, int markups);
// Lines of eleven characters, a started line counting whole.
int lines(int characters);
// The text's y in the box: 450 and 15 more per line.
int textY(int bytes, int markups);

}  // namespace guide_ui_rules
