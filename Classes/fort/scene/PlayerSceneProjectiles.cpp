// Projectiles and particle bursts. Stand-in bodies: the defence helper
// replaces this whole file.
#include "fort/scene/NotBuiltYet.h"
#include "fort/scene/PlayerScene.h"

namespace fort {

void PlayerScene::addProjectile2(const std::string&, int, float, float, BaseObj*, float, const std::string&, int,
                                 bool, bool, bool, bool, float, const std::string&, float, bool, bool, bool, int,
                                 int, float, bool, bool, float, const std::string&) {
    notBuiltYet("PlayerScene::addProjectile2");
}

void PlayerScene::onWarEnd() {
    notBuiltYet("PlayerScene::onWarEnd");
}

void PlayerScene::sweepProjectiles() {}

void PlayerScene::sweepParticles() {}

}  // namespace fort
