#include "fort/building/Building_HeroTower.h"

#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/textures/SpriteFrame.h"
#include "fort/effect/Progress2.h"
#include "lumen/atlas/MapFont2.h"
#include "ui/UIImgBMFont.h"


namespace fort {

Building_HeroTower::Building_HeroTower(BuildingScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kClan;
}

}  // namespace fort
