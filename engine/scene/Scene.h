#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a tree the director runs. It covers the visible design area:
// its lower left corner is at its position and it scales about its centre.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
