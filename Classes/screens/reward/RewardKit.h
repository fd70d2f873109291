#pragma once

#include <string>

#include "screens/base/ScreenKit.h"

class UIButton;
class UIForm;
class UIImage;
class UIImgBMFont;
class UIThreeImage2;

namespace engine {
class Node;
}

// What the reward screens share beside the screens' kit: texts, pictures
// and bars placed in one call, each left out (null) when its picture is
// missing from the loaded sheets.
namespace reward_screens {

using base_screens::at;
using base_screens::centredOrigin;
using base_screens::frameOf;
using base_screens::host;
using base_screens::setShown;
using base_screens::viewText;
using base_screens::windowSize;

// A glyph-atlas text on the form (or under the parent) at the point.
UIImgBMFont* text(UIForm& form, engine::Node* parent, const std::string& shown, int size, int width, int alignment,
                  float x, float y, int z = 1);
UIImgBMFont* text(UIForm& form, const std::string& shown, int size, int width, int alignment, float x, float y,
                  int z = 1);
// A text from a table or the server: its colour markup is shown as written.
UIImgBMFont* plainText(UIForm& form, const std::string& shown, int size, int width, int alignment, float x,
                       float y, int z = 1);
UIImage* image(UIForm& form, engine::Node* parent, const std::string& frame, float x, float y, int z = 0);
UIImage* image(UIForm& form, const std::string& frame, float x, float y, int z = 0);
UIThreeImage2* panel(UIForm& form, engine::Node* parent, const std::string& frame, int width,
                     const engine::Rect& cap, float x, float y, int z = 0);
UIThreeImage2* panel(UIForm& form, const std::string& frame, int width, const engine::Rect& cap, float x, float y,
                     int z = 0);
// Its size; 0 x 0 when missing.
engine::Size sizeOf(const UIButton* button);
engine::Size sizeOf(const UIImage* picture);

// The window in whole design points.
float windowWidth();
float windowHeight();

// The screens' money pictures by money code (0 gems, 1 gold, 2 grain).
const char* moneyIcon(int moneyCode);

}  // namespace reward_screens
