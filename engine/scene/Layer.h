#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-screen node that groups a part of a scene (a map, a dialog host, a
// dialog): it covers the visible design area, its lower left corner is at its
// position and it scales about its centre.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine
