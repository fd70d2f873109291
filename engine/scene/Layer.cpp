/*
 * Sets up a layer: the node first, then coverVisibleArea, which is skipped when the node fails.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Create.h"
#include "engine/scene/Scene.h"

namespace engine {

Layer* Layer::create() {
    return createInitialized<Layer>();
}

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    coverVisibleArea(*this);
    return true;
}

}  // namespace engine
