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

// Makes a node cover the visible design area the way scenes and layers do:
// lower left corner at its position, scaling and turning about its centre.
void coverVisibleArea(Node& node);

}  // namespace engine
