/*
 * Moves and scales a dialog at the same time by running two separate actions of equal length on
 * its node.
 */
#include "shell/DialogSlide.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Eases.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"

namespace dialog_slide {

void slideIn(engine::Node& dialog, engine::Vec2 from, engine::Vec2 target) {
    // The start position and half size are set at once, so the dialog never shows at its old
    // place.
    dialog.setPosition(from);
    dialog.setScale(0.5f);
    dialog.runAction(engine::EaseBackOut::create(engine::MoveTo::create(kSeconds, target)));
    dialog.runAction(engine::ScaleTo::create(kSeconds, 1.0f));
}

void slideOut(engine::Node& dialog, engine::Vec2 to, std::function<void()> done) {
    engine::FiniteTimeAction* const move = engine::EaseBackIn::create(engine::MoveTo::create(kSeconds, to));
    // The callback follows the move in a sequence; an empty one is left out and the move runs
    // alone.
    dialog.runAction(done ? engine::Sequence::create(move, engine::CallFunc::create(std::move(done))) : move);
    dialog.runAction(engine::ScaleTo::create(kSeconds, 0.5f));
}

}  // namespace dialog_slide
