/*
 * Sizes a tree root to the director's visible area, read once during init, with its pivot at the
 * centre.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Create.h"
#include "engine/director/Director.h"

namespace engine {

Scene* Scene::create() {
    return createInitialized<Scene>();
}

bool Scene::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setAnchorPivotOnly(true);
    setContentSize(Director::instance().visibleSize());
    return true;
}

}  // namespace engine
