#pragma once

#include "engine/actions/Action.h"
#include "engine/sprites/Sprite.h"
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"


namespace fort {

class Building;

// One picture of a sprite-drawn building (body, shadow, work or fill layer),
// anchored at its bottom centre, with the grey selection flash that runs on
// it. Holds its sprite; the flash is held weakly, the sprite's actions own it.
class BodySprite {
public:
    BodySprite();
    ~BodySprite();
    BodySprite(const BodySprite&) = delete;
    BodySprite& operator=(const BodySprite&) = delete;

    // Loads the image through the image manager (anchor (0.5, 0)), its
    // actions run by the building's manager; false and a log line when it is
    // missing, and the picture stays empty.
    bool load(const std::string& imageName, engine::ActionManager* actions);
    // Holds a sprite made elsewhere (anchor and actions as the caller set them).
    void adopt(engine::Sprite* sprite);
    // Adds the picture to a parent at a depth; nothing when empty.
    void addTo(engine::Node* parent, int z);
    // Removes it from its parent with clean-up and drops it.
    void removeFromParent();
    // Drops it without touching its parent.
    void drop();

    // A new place ends a selection bounce still under way, which would
    // carry the picture back to where it started.
    void setPosition(engine::Vec2 point);
    void setVisible(bool visible);
    void reorder(int z);
    // Selected: a repeating grey flash and the bounce; deselected: the flash
    // stops and the colour returns to white.
    void setSelected(bool selected, bool centred);
    // The hit shake of the building on this picture (Building::setBeAttackAni).
    void shake(Building& building);

    engine::Sprite* get() const { return m_sprite.get(); }
    explicit operator bool() const { return m_sprite.get() != nullptr; }
    float contentWidth() const;
    float contentHeight() const;

private:
    engine::RefPtr<engine::Sprite> m_sprite;
    engine::WeakPtr<engine::Action> m_flash;
    engine::WeakPtr<engine::Action> m_bounce;
    float m_restScale = 1.0f;  // the scale before the bounce
};

}  // namespace fort
