#pragma once

#include "engine/gui/EditBox.h"
#include "engine/gui/MenuItem.h"
#include "engine/textures/SpriteFrame.h"

// A text-entry field: an edit box over a nine-slice background of one frame
// (the nine-slice's default centre), its lower left corner at the item's
// origin, the keyboard's return key being Done. Screens set the placeholder
// and the maximum length and read and write the text through the edit box.
// The item has no size.
class UIInput : public engine::MenuItem {
public:
    // Null (logged) without a frame.
    static UIInput* create(engine::Size size, engine::SpriteFrame* frame);
    using engine::MenuItem::init;
    bool init(engine::Size size, engine::SpriteFrame* frame);

    engine::EditBox* editBox = nullptr;
};
