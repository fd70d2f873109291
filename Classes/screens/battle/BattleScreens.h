#pragma once

#include "screens/base/ScreenKit.h"
#include "shell/DialogIds.h"

#include <functional>

namespace engine {
class Node;
class SpriteFrame;
}  // namespace engine

// What the battle screens need beside the screens' shared kit
// (screens/base/ScreenKit.h: pictures, host, view strings, placing, list
// tables and cells): the window in whole points and unit pictures.
namespace battle_screens {

using base_screens::addListTable;
using base_screens::at;
using base_screens::frameOf;
using base_screens::host;
using base_screens::ListCell;
using base_screens::listCell;
using base_screens::setShown;
using base_screens::viewText;

// The window in whole design points.
float windowWidth();
float windowHeight();

// A unit's picture number: the kind of a unit id, (id mod 10000) / 100.
int kindOf(int unitId);
// A hero's portrait "hero2_" + kind, or "hero2_1" when there is none.
engine::SpriteFrame* heroPortrait(int kind);
// The card frame of a hero unit, "heroicon_%d" of its card's colour - 1;
// null when the hero has no card or the frame is missing.
engine::SpriteFrame* heroCardFrame(int heroUnitId);

// The screens' slides: from x (y unchanged) to the target, in 0.5 s with a
// back-out ease; and to x with a back-in ease, then `done` when given.
void slideInFrom(engine::Node& node, float fromX, engine::Vec2 target);
void slideOutTo(engine::Node& node, float x, std::function<void()> done = nullptr);

}  // namespace battle_screens
