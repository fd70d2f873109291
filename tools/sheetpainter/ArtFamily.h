#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/sheetpainter/ArtExpression.h"

namespace sheetpainter {

// A family description (data/art/**/NAME.family): which frames one SVG
// template draws and how each differs from it. One line to one statement:
//
//   # a comment (a whole line)
//   frames townhall{level}_2 level=1..10 from townhall.svg
//     let tier = floor((level-1)/3)
//     show gilded-trim if level >= 7
//     paint roof jade if tier == 2
//     turn barrel angle*360/21 about 60 45
//
// A "frames" line starts a block: the frame name pattern ({var} or {var:03}
// for three digits), each parameter's values (A..B, A,B,C or A; several
// parameters give every combination) and the template, relative to the
// description. The lines under it edit the template per frame, in order;
// each may end in "if CONDITION". "include FILE" reads another file's lines
// in its place. Arguments are words without spaces; the condition and a
// let's expression run to the end of the line.
enum class EditKind {
    Show,    // show ID
    Hide,    // hide ID
    Paint,   // paint ID COLOUR: the element's palette colour
    Turn,    // turn ID DEGREES [about X Y]
    Move,    // move ID DX DY
    Scale,   // scale ID SX [SY] [about X Y]
    Fade,    // fade ID OPACITY
    Set,     // set ID ATTRIBUTE VALUE...: "{expression}"s in VALUE are worked out
    Repeat,  // repeat ID COUNT DX DY: COUNT copies in all, each DX DY from the last
    View,    // view X Y WIDTH HEIGHT: the part of the template drawn
    Part,    // part X Y WIDTH HEIGHT: the frame is the piece at X Y of the view drawn at WIDTH x HEIGHT
};

// One edit of one frame, its expressions worked out.
struct FrameEdit {
    EditKind kind = EditKind::Show;
    std::string target;            // the element's id
    std::string word;              // Paint's colour, Set's attribute
    std::string text;              // Set's value
    std::vector<double> numbers;   // the numbers, in the order written; "about" adds two
    bool about = false;            // Turn and Scale name their centre
};

// One frame a description draws.
struct FrameArt {
    std::string name;      // with ".png", as the sheets name it
    std::string source;    // the template, relative to the art folder
    std::vector<FrameEdit> edits;
    std::string origin;    // "file:line" of its "frames" line, for messages
};

// Reads a file of the art folder by its path relative to that folder.
using ArtFileReader = std::function<std::optional<std::string>(const std::string& path)>;

// The frames of the description at `path` (relative to the art folder).
// nullopt, with "file:line: reason", when a line cannot be read, an
// expression fails for some frame, or an include is missing or nested
// too deep.
std::optional<std::vector<FrameArt>> readFamily(const std::string& path, const ArtFileReader& read,
                                                std::string& error);

// "a/b/../c.svg" as "a/c.svg"; nullopt when it climbs out of the folder.
std::optional<std::string> normalArtPath(const std::string& path);

}  // namespace sheetpainter
