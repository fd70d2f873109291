#include "fort/building/Building_Cannon.h"

#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/textures/SpriteFrame.h"
#include "fort/effect/Progress2.h"
#include "lumen/atlas/MapFont2.h"
#include "ui/UIImgBMFont.h"


namespace fort {

Building_Cannon::Building_Cannon(BuildingScene* scene, const BuildingInfo& info) : Building_Attack(scene, info) {
    kind = kCannon;
}

}  // namespace fort
