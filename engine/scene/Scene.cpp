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
    coverVisibleArea(*this);
    return true;
}

void coverVisibleArea(Node& node) {
    node.setAnchorPoint(Vec2(0.5f, 0.5f));
    node.setAnchorPivotOnly(true);
    node.setContentSize(Director::instance().visibleSize());
}

}  // namespace engine
