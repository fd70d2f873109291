/*
 * Builds and moves the widgets that the clan, chat and ranking windows share. The text helpers
 * create a label with an empty string on the given parent, or on the form itself, then fill and
 * place it, and they return null when creation fails. The setters and the layout verdict can
 * therefore be called later on whatever pointer the window kept. The two slide functions run
 * engine actions on a list's node, and they return at once while the movement goes on over the
 * following frames.
 */
#include "screens/clan/ClanScreens.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/Eases.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"
#include "lumen/atlas/GlyphText.h"
#include "lumen/font/SceneFonts.h"
#include "ui/UIForm.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIImgFont.h"
#include "ui/UIThreeImage2.h"

namespace clan_screens {

UIImgBMFont* atlasText(UIForm& form, engine::Node* parent, const std::string& text, int size, int width,
                       int alignment, float x, float y) {
    UIImgBMFont* const label = form.addImgBMFont(parent ? parent : &form, "", size, width, alignment, 1);
    if (label) {
        label->setString(text);
        label->setPosition(x, y);
    }
    return label;
}

UIImgFont* numberText(UIForm& form, engine::Node* parent, const std::string& text, int size, int width,
                      int alignment, float x, float y) {
    UIImgFont* const label =
        form.addImgFont(parent ? parent : &form, lumen::kSceneNormalFont, size, width, alignment, 1);
    if (label) {
        label->setString(text);
        label->setPosition(x, y);
    }
    return label;
}

// The frame is looked up first because its size decides where it is cut, so a missing frame ends
// the call before a widget is made.
UIThreeImage2* stretched(UIForm& form, engine::Node* parent, const std::string& frame, int width, float x,
                         float y) {
    engine::SpriteFrame* const picture = frameOf(frame);
    if (!picture) {
        return nullptr;
    }
    const engine::Size size = picture->originalSize();
    // The stretchable part is one pixel wide, over the full height. Half the width is cut to a
    // whole number so that the column starts on a pixel: a frame 61 wide gives 30.5, hence x = 30.
    const engine::Rect middle(static_cast<float>(static_cast<int>(size.width / 2)), 0, 1, size.height);
    return at(form.addThreeImage2(parent ? parent : &form, picture, width, middle, 0), x, y);
}

engine::Node* addSheet(UIForm& form) {
    engine::Node* const sheet = engine::Node::create();
    if (sheet) {
        form.addChild(sheet, 0);
    }
    return sheet;
}

std::string written(const std::string& text) {
    return lumen::escapeMarkup(text);
}

void setText(UIImgBMFont* label, const std::string& text) {
    if (label) {
        label->setString(text);
    }
}

void setText(UIImgFont* label, const std::string& text) {
    if (label) {
        label->setString(text);
    }
}

// Keep has to be filtered out here, since setShown knows just two states and would otherwise hide
// the node.
void apply(engine::Node* node, alliance_rules::Show show) {
    if (show != alliance_rules::Show::kKeep) {
        setShown(node, show == alliance_rules::Show::kShow);
    }
}

// Only x jumps to the start; y stays where the table was, so a target with another y gives a
// slanted path. The jump happens at once even with a pause, which keeps the list at its starting
// place while it waits.
void listSlideIn(engine::Node& table, float fromX, engine::Vec2 target, bool afterPause) {
    constexpr float kPause = 0.8f;
    table.setPosition(fromX, table.position().y);
    engine::FiniteTimeAction* const move = engine::EaseBackOut::create(engine::MoveTo::create(0.5f, target));
    if (afterPause) {
        table.runAction(engine::Sequence::create(engine::DelayTime::create(kPause), move));
    } else {
        table.runAction(move);
    }
}

// The move and the shrink are two separate actions of 0.5 s each, so they run side by side and end
// together.
void listSlideOut(engine::Node& table, float toX, bool shrink) {
    table.runAction(engine::EaseBackIn::create(engine::MoveTo::create(0.5f, engine::Vec2(toX, table.position().y))));
    if (shrink) {
        table.runAction(engine::ScaleTo::create(0.5f, 0.5f));
    }
}

}  // namespace clan_screens
