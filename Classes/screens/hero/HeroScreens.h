#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "fort/guide/GuideSteps.h"
#include "screens/base/ScreenKit.h"

class HeroUI2;
class UIForm;
class UIImage;
class UIImgBMFont;

namespace engine {
class Node;
class SpriteFrame;
}  // namespace engine

namespace fort {
class CardMgr;
class LogicInfo;
struct BagItemInfo;
}  // namespace fort

// What the hero and card screens share beside the screens' kit
// (screens/base/ScreenKit.h): the card manager and the player, the selected
// card of the hero window, the turning quality frame, frame animations and
// the tutorial's moves.
namespace hero_screens {

using base_screens::at;
using base_screens::centredOrigin;
using base_screens::frameOf;
using base_screens::host;
using base_screens::ListCell;
using base_screens::listCell;
using base_screens::setShown;
using base_screens::viewText;
using base_screens::windowSize;

fort::CardMgr& cards();
fort::LogicInfo& player();
int gems();

// The hero window while it is open, or null.
HeroUI2* heroWindow();
// The own hero card the hero window has selected, found by its bag id (the
// lists re-sort under the open dialogs); null, logged with `who`, when no
// card is selected or it has left the bag.
fort::BagItemInfo* selectedCard(const char* who);

// The turning quality frame of a card picture: a node at `centre` under the
// parent, scaled 1.2 and turning once a second for ever, holding the frame
// at (-129, -136) so that it turns about its middle. The frame image, or
// null when the picture is missing.
UIImage* addSpinningHalo(UIForm& form, engine::Node& parent, engine::Vec2 centre, const std::string& frame, int z);

// The frames "prefix%d" for first to last, the missing ones left out.
std::vector<engine::SpriteFrame*> framesOf(const char* prefix, int first, int last);

// The dialogs' slide out after a pause: 0.8 s, then the slide to the point
// and the callback (the dialog's close).
void slideOutAfterPause(engine::Node& dialog, engine::Vec2 to, std::function<void()> done);

// A glyph-atlas text showing `shown` at (x, y) of the parent (the form
// itself when null).
UIImgBMFont* addText(UIForm& form, engine::Node* parent, const std::string& shown, int size, int width, int alignment,
                     float x, float y, int z = 5);
// A text or a picture changed; a missing widget (or frame) keeps what it showed.
void setText(UIImgBMFont* widget, const std::string& text);
void setFrame(UIImage* image, const std::string& frame);

// The strips' card cell, at (0, 10) on the cell's form: the frame of the
// card's colour, and the picture over it (a hero's small portrait, a
// material card's icon); the mark of a card in a battle slot; the text under
// it (size 18, 150 wide, centred, at (-30, 20)).
UIImage* addCardFrame(UIForm& form, int cardId);
engine::SpriteFrame* cardIcon(int cardId);
UIImage* addStationMark(UIForm& form);
UIImgBMFont* addCellText(UIForm& form, const std::string& text);

// Moves the tutorial from the first listed pair it stands at.
void advanceTutorial(std::initializer_list<fort::guide_steps::Move> moves);

// Plays a sound effect.
void playSound(const char* file);

}  // namespace hero_screens
