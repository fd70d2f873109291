#pragma once

#include "engine/base/RefPtr.h"
#include "engine/sprites/Sprite.h"

namespace fort {

class Building;

// The pulsing circle that shows a defence's reach while it is selected:
// "area_white" for the range, "area_red" for a minimum range. It stands in
// the world layer at depth 5, centred on the building's footprint; its
// pulse runs on the building's action manager.
class RangeCircle {
public:
    // The circle at a scale; false (and no circle) when the image is missing.
    bool create(Building& building, const char* image, float scale, bool visible);
    // Centres the circle on the footprint of logic position (x, y).
    void place(const Building& building, int x, int y, const engine::Sprite* tileSprite);
    void setVisible(bool visible);
    // Takes it out of the world layer and drops it.
    void remove();
    void drop() { m_sprite.reset(); }

    engine::Sprite* get() const { return m_sprite.get(); }
    explicit operator bool() const { return m_sprite.get() != nullptr; }

private:
    engine::RefPtr<engine::Sprite> m_sprite;
};

}  // namespace fort
