#include "fort/building/WorkAnimation.h"

#include "engine/actions/Action.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/textures/SpriteFrame.h"
#include "fort/effect/Progress2.h"
#include "lumen/atlas/MapFont2.h"
#include "ui/UIImgBMFont.h"

#include "engine/actions/Animate.h"

namespace fort {

WorkAnimation::WorkAnimation() = default;
WorkAnimation::~WorkAnimation() = default;

void WorkAnimation::startRun() {}

bool WorkAnimation::runFinished() const {
    return true;
}

}  // namespace fort
