#pragma once

#include <functional>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// The dialogs' slide animations: in from off screen to the target in 0.5 s
// with a back-out ease while growing from half size, and out to a point off
// screen in 0.5 s with a back-in ease while shrinking to half size, then the
// callback (the dialog's close) when there is one.
namespace dialog_slide {

constexpr float kSeconds = 0.5f;

void slideIn(engine::Node& dialog, engine::Vec2 from, engine::Vec2 target);
void slideOut(engine::Node& dialog, engine::Vec2 to, std::function<void()> done = nullptr);

}  // namespace dialog_slide
