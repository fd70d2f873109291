#include "fort/building/BodySprite.h"

#include "engine/actions/Animate.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/textures/SpriteFrame.h"
#include "fort/effect/Progress2.h"
#include "lumen/atlas/MapFont2.h"
#include "ui/UIImgBMFont.h"

#include "engine/actions/Action.h"
#include "engine/sprites/Sprite.h"

namespace fort {

BodySprite::BodySprite() = default;
BodySprite::~BodySprite() = default;

}  // namespace fort
