/*
 * Places texts, pictures and bars on a form in one call, for the reward screens. The shorter
 * overloads pass a null parent to the full ones, which then use the form itself as parent.
 * Pictures are looked up by frame name first, and a missing one gives null, which callers must
 * expect; sizeOf accepts that null and answers 0 x 0.
 */
#include "screens/reward/RewardKit.h"

#include "lumen/atlas/MapFont2.h"
#include "ui/UIButton.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIThreeImage2.h"

namespace reward_screens {

// Makes the label empty and then sets the string, which may hold colour markup. Text that should
// not be read as markup goes through plainText.
UIImgBMFont* text(UIForm& form, engine::Node* parent, const std::string& shown, int size, int width, int alignment,
                  float x, float y, int z) {
    UIImgBMFont* const made = form.addImgBMFont(parent ? parent : &form, "", size, width, alignment, z);
    if (made) {
        made->setString(shown);
        made->setPosition(x, y);
    }
    return made;
}

UIImgBMFont* text(UIForm& form, const std::string& shown, int size, int width, int alignment, float x, float y,
                  int z) {
    return text(form, nullptr, shown, size, width, alignment, x, y, z);
}

UIImgBMFont* plainText(UIForm& form, const std::string& shown, int size, int width, int alignment, float x,
                       float y, int z) {
    return text(form, lumen::MapFont2::escapeMarkup(shown), size, width, alignment, x, y, z);
}

UIImage* image(UIForm& form, engine::Node* parent, const std::string& frame, float x, float y, int z) {
    engine::SpriteFrame* const picture = frameOf(frame);
    // The frame is checked before anything is added, so a missing picture leaves no empty node on
    // the form.
    return picture ? at(form.addImage(parent ? parent : &form, picture, z), x, y) : nullptr;
}

UIImage* image(UIForm& form, const std::string& frame, float x, float y, int z) {
    return image(form, nullptr, frame, x, y, z);
}

UIThreeImage2* panel(UIForm& form, engine::Node* parent, const std::string& frame, int width,
                     const engine::Rect& cap, float x, float y, int z) {
    engine::SpriteFrame* const picture = frameOf(frame);
    return picture ? at(form.addThreeImage2(parent ? parent : &form, picture, width, cap, z), x, y) : nullptr;
}

UIThreeImage2* panel(UIForm& form, const std::string& frame, int width, const engine::Rect& cap, float x, float y,
                     int z) {
    return panel(form, nullptr, frame, width, cap, x, y, z);
}

engine::Size sizeOf(const UIButton* button) {
    return button ? button->contentSize() : engine::Size(0, 0);
}

engine::Size sizeOf(const UIImage* picture) {
    return picture ? engine::Size(static_cast<float>(picture->getWidth()), static_cast<float>(picture->getHeight()))
                   : engine::Size(0, 0);
}

// The cast to int drops the fraction, so a width of 1136.6 gives 1136.
float windowWidth() {
    return static_cast<float>(static_cast<int>(windowSize().width));
}

float windowHeight() {
    return static_cast<float>(static_cast<int>(windowSize().height));
}

// Every code other than 1 and 2 gets the gem picture, unknown codes included.
const char* moneyIcon(int moneyCode) {
    switch (moneyCode) {
        case 1: return "ui_icon_money";
        case 2: return "ui_icon_oil";
        default: return "ui_icon_gem";
    }
}

}  // namespace reward_screens
