#include "fort/building/Building_Tower.h"

#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/textures/SpriteFrame.h"
#include "fort/effect/Progress2.h"
#include "lumen/atlas/MapFont2.h"
#include "ui/UIImgBMFont.h"


namespace fort {

Building_Tower::Building_Tower(BuildingScene* scene, const BuildingInfo& info) : Building_Attack(scene, info) {
    kind = kTower;
}

}  // namespace fort
