#pragma once

#include <string>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Animate.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/sprites/Sprite.h"

namespace lumen {

// Whether an action handed to a node has ended: done, or stopped because its
// node was cleaned up (it then never finishes by itself).
bool hasEnded(const engine::Action* action);

// The one sprite of an effect kind. It is shown only once it has a picture:
// an effect whose frames are all missing never draws through a null.
class AniSprite {
public:
    // A new empty sprite, hidden; its actions run through the manager when given.
    bool make(engine::ActionManager* manager);
    // A sprite of the frame "<imageName>.png"; a missing one is reported and
    // leaves an empty sprite that is never shown.
    bool makeWithImage(const std::string& imageName, engine::ActionManager* manager);

    // The frame animation over "<prefix>001" .. count with the delay per
    // frame. Missing frames are reported ("AniObj no frame") and left out;
    // the first frame found is shown at once when showFirst is set.
    engine::Animate* buildFrames(const std::string& prefix, int count, float delay, bool showFirst);

    engine::Sprite* get() const { return m_sprite.get(); }
    explicit operator bool() const { return static_cast<bool>(m_sprite); }
    bool hasPicture() const { return m_hasPicture; }

    void show(bool visible) const;
    // Null-safe forwards to the sprite (it is gone after drop).
    void setPosition(engine::Vec2 position) const;
    void setScale(float scale) const;
    void setScaleX(float scale) const;
    void setAnchorPoint(engine::Vec2 anchor) const;
    void attach(engine::Node* parent, int z) const;
    // Takes the sprite out of the scene (with clean-up) and lets it go.
    void drop();

private:
    engine::RefPtr<engine::Sprite> m_sprite;
    bool m_hasPicture = false;
};

}  // namespace lumen
