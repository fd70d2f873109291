#pragma once

#include <string>

#include "lumen/atlas/MapFont2.h"
#include "screens/base/ScreenKit.h"
#include "screens/clan/AllianceRules.h"

class UIForm;
class UIImgBMFont;
class UIImgFont;
class UIThreeImage2;

namespace engine {
class Node;
}

// What the clan, chat and ranking screens need beside the screens' shared
// kit (screens/base/ScreenKit.h): texts placed and filled at once, stretched
// panels, sheets, and the texts other players wrote.
namespace clan_screens {

using base_screens::addListTable;
using base_screens::at;
using base_screens::centredOrigin;
using base_screens::frameOf;
using base_screens::host;
using base_screens::ListCell;
using base_screens::listCell;
using base_screens::setShown;
using base_screens::windowSize;

constexpr int kLeft = lumen::MapFont2::kAlignLeft;
constexpr int kCentre = lumen::MapFont2::kAlignCenter;
constexpr int kRight = lumen::MapFont2::kAlignRight;

// A glyph-atlas text showing `text` at the point, on the parent (the form
// itself when null); null when it cannot be made.
UIImgBMFont* atlasText(UIForm& form, engine::Node* parent, const std::string& text, int size, int width,
                       int alignment, float x, float y);
// A text in the image font "scene_normal", the same way.
UIImgFont* numberText(UIForm& form, engine::Node* parent, const std::string& text, int size, int width,
                      int alignment, float x, float y);
// The frame stretched along its middle column to the width, its lower left
// corner at the point; null when the frame is missing.
UIThreeImage2* stretched(UIForm& form, engine::Node* parent, const std::string& frame, int width, float x, float y);
// An empty node on the form that holds one tab's widgets.
engine::Node* addSheet(UIForm& form);

// A text another player wrote (a name, a chat line) as a glyph-atlas label
// must be given it: its "#" doubled, so that it shows as written and never
// colours what follows.
std::string written(const std::string& text);

void setText(UIImgBMFont* label, const std::string& text);
void setText(UIImgFont* label, const std::string& text);
// A layout's verdict on one node; nothing for kKeep or a missing node.
void apply(engine::Node* node, alliance_rules::Show show);

// The lists' slides (0.5 s, back easing): in to the target from x = `fromX`,
// after a 0.8 s pause when asked; out to x, shrinking to half size when asked.
void listSlideIn(engine::Node& table, float fromX, engine::Vec2 target, bool afterPause);
void listSlideOut(engine::Node& table, float toX, bool shrink);

}  // namespace clan_screens
