// Splash damage, knock-back and area healing. Stand-in bodies: the defence
// helper replaces this whole file.
#include "fort/scene/NotBuiltYet.h"
#include "fort/scene/PlayerScene.h"

namespace fort {

void PlayerScene::procAOE(int, int, int, float, int, bool, int, bool, bool) {
    notBuiltYet("PlayerScene::procAOE");
}

void PlayerScene::procAOE_Medical(int, int, int, float, int, bool, int) {
    notBuiltYet("PlayerScene::procAOE_Medical");
}

void PlayerScene::procFlip(int, int, float, int, float, float) {
    notBuiltYet("PlayerScene::procFlip");
}

}  // namespace fort
