/*
 * Helpers that the hero screens call to reach shared state and to build common widgets. The
 * accessors hand out the singletons' own objects and the host's window, so callers work on live
 * data and own none of it. The widget helpers add to the form they are given and return a pointer
 * that may be null, which setText and setFrame accept, so callers can chain them without checks.
 */
#include "screens/hero/HeroScreens.h"

#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "fort/card/CardMgr.h"
#include "fort/guide/GuideMgr.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/hero/HeroLook.h"
#include "screens/hero/HeroUI2.h"
#include "shell/DialogSlide.h"
#include "shell/GameWorld.h"
#include "ui/UIForm.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"

namespace hero_screens {

namespace {

constexpr float kHaloScale = 1.2f;
const engine::Vec2 kHaloFrameAt(-129, -136);

}  // namespace

fort::CardMgr& cards() {
    return fort::CardMgr::getSingleton();
}

fort::LogicInfo& player() {
    return fort::LogicInfo::getSingleton();
}

int gems() {
    return player().m_myInfo.gem;
}

HeroUI2* heroWindow() {
    GameWorld* const world = host();
    return world ? world->heroUI2.get() : nullptr;
}

fort::BagItemInfo* selectedCard(const char* who) {
    const HeroUI2* const window = heroWindow();
    if (!window) {
        engine::logInfo("%s: the hero window is not open", who);
        return nullptr;
    }
    std::vector<fort::BagItemInfo>& heroes = cards().m_heroCards;
    const auto found = std::find_if(heroes.begin(), heroes.end(), [window](const fort::BagItemInfo& card) {
        // Bag id 0 means that nothing is selected, so it must not match a card even if one carried
        // that id.
        return window->selectedBagId != 0 && card.bagid == window->selectedBagId;
    });
    if (found == heroes.end()) {
        engine::logInfo("%s: no card selected, or card %d has left the bag", who, window->selectedBagId);
        return nullptr;
    }
    // Points into m_heroCards itself, so changes through it reach the stored card. Use it at once
    // and do not keep it: a re-sort puts another card at that address, and growth of the vector
    // can leave it dangling.
    return &*found;
}

UIImage* addSpinningHalo(UIForm& form, engine::Node& parent, engine::Vec2 centre, const std::string& frame, int z) {
    engine::Node* const turning = engine::Node::create();
    if (!turning) {
        return nullptr;
    }
    turning->setPosition(centre);
    turning->setScale(kHaloScale);
    parent.addChild(turning, z);
    turning->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360.0f)));
    // The offset is applied inside the turning node and is scaled with it, so the frame's corner
    // lies about 155 left of and 163 below the centre. Placing the frame directly at the centre
    // would make it swing around the point.
    return at(form.addImage(turning, frameOf(frame), 0), kHaloFrameAt.x, kHaloFrameAt.y);
}

std::vector<engine::SpriteFrame*> framesOf(const char* prefix, int first, int last) {
    std::vector<engine::SpriteFrame*> frames;
    for (int i = first; i <= last; ++i) {
        // The prefix becomes part of the format string, so it must not contain a percent sign. The
        // result can be shorter than the range, and is empty when last is below first.
        if (engine::SpriteFrame* const frame = frameOf(lumen::formatText(std::string(prefix) + "%d", i))) {
            frames.push_back(frame);
        }
    }
    return frames;
}

void slideOutAfterPause(engine::Node& dialog, engine::Vec2 to, std::function<void()> done) {
    constexpr float kPause = 0.8f;
    engine::Node* const moved = &dialog;
    // The lambda runs after this function has returned, so it holds the target and the callback by
    // value. The dialog is held as a plain pointer, which does not keep it alive.
    dialog.runAction(engine::Sequence::create(
        engine::DelayTime::create(kPause),
        engine::CallFunc::create([moved, to, done = std::move(done)] { dialog_slide::slideOut(*moved, to, done); })));
}

namespace {

const engine::Vec2 kCellPictureAt(0, 10);

}  // namespace

UIImgBMFont* addText(UIForm& form, engine::Node* parent, const std::string& shown, int size, int width, int alignment,
                     float x, float y, int z) {
    UIImgBMFont* const made = at(parent ? form.addImgBMFont(parent, "", size, width, alignment, z)
                                        : form.addImgBMFont("", size, width, alignment, z),
                                 x, y);
    // Goes through setText because the widget may be null; the caller then gets that null back.
    setText(made, shown);
    return made;
}

void setText(UIImgBMFont* widget, const std::string& text) {
    if (widget) {
        widget->setString(text);
    }
}

void setFrame(UIImage* image, const std::string& frame) {
    // The frame is looked up only when there is an image to change, and an unknown name leaves the
    // old picture in place.
    engine::SpriteFrame* const picture = image ? frameOf(frame) : nullptr;
    if (picture) {
        image->reload(picture);
    }
}

UIImage* addCardFrame(UIForm& form, int cardId) {
    return at(form.addImage(frameOf(hero_look::iconFrame(cardId)), 0), kCellPictureAt.x, kCellPictureAt.y);
}

engine::SpriteFrame* cardIcon(int cardId) {
    // Material cards are sorted out by id range first. Any other id is looked up in the catalogue,
    // and one without a row gets portrait 1.
    if (hero_look::isMaterialCard(cardId)) {
        return frameOf(hero_look::materialIcon(cardId));
    }
    return frameOf(hero_look::smallPortrait(cards().getNode(cardId)));
}

UIImage* addStationMark(UIForm& form) {
    // Uses the same position as the card frame, at depth 2 against the frame's 0, so the mark lies
    // over it; the cell text at depth 3 stays above both.
    return at(form.addImage(frameOf("heroicon_cz"), 2), kCellPictureAt.x, kCellPictureAt.y);
}

UIImgBMFont* addCellText(UIForm& form, const std::string& text) {
    return addText(form, nullptr, text, 18, 150, lumen::MapFont2::kAlignCenter, -30, 20, 3);
}

void advanceTutorial(std::initializer_list<fort::guide_steps::Move> moves) {
    fort::GuideMgr::getSingleton().advance(moves);
}

void playSound(const char* file) {
    fort::SoundMgr::getSingleton().playEffect(file);
}

}  // namespace hero_screens
