#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "fort/guide/GuideSteps.h"

// The tutorial's arithmetic without a scene: the step a start resumes at,
// and where the arrow stands for each kind of pointer.
namespace fort::guide_rules {

// The stored step as a start may use it: 0 to 29, or 999 (finished). A step
// below 0 starts the tutorial at its first step, any other one finishes it.
int validStep(int stored);

// A step whose work was cut short goes back to where that work starts (the
// soldier space is what the own soldiers take in the housings and queues).
int interruptedStep(int step, int soldierSpace);

// What the start knows of the base, for the steps the base has already done.
struct BaseFacts {
    bool hasHeroCard = false;
    int firstHeroLevel = 0;        // curlevel of the first own hero card
    int firstHeroSkillLevel = 0;
    int firstHeroSkillExp = 0;
    int bagSize = 0;               // every card the player owns
    bool goldFull = false;         // gold equals the gold capacity
    std::function<bool(int id)> hasBuilding;    // any state
    std::function<int(int kind)> workingCount;  // of the kind, working
};
// The step after the base's facts are applied once each, in their order.
int advancedStep(int step, const BaseFacts& facts);

// Where the arrow goes: the node it joins and its place there.
enum class ArrowParent {
    Button,        // the button itself
    ButtonParent,  // the form the button stands on
    Cell,          // the list cell holding that form
    Picture,       // the skill-upgrade dialog's hero picture
    BattleHud,     // the battle screen
};
struct ArrowPlacement {
    ArrowParent parent = ArrowParent::Button;
    engine::Vec2 position;
    bool keepX = false;  // the arrow keeps the x it had
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    bool sideways = false;  // it bobs sideways rather than up and down
};
// For a pointer on a button at `button` (its position in its parent, its
// size); `arrow` is the arrow's size. For SkillMaterial the rectangle is the
// hero picture's, for Deploy the card's place in the battle screen.
ArrowPlacement arrowPlacement(guide_steps::Kind kind, const engine::Rect& button, engine::Size arrow);

}  // namespace fort::guide_rules
