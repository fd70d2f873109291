/*
 * Wraps the one sprite that an effect draws with, and finds its pictures through ImgMgr. An effect
 * calls make or makeWithImage first, then buildFrames if it is animated, and drop at the end.
 * Whether a picture was found is remembered, and show uses it to keep an empty sprite hidden.
 */
#include "lumen/anim/AniSprite.h"

#include <cstdio>
#include <vector>

#include "engine/base/Log.h"
#include "engine/sprites/Animation.h"
#include "lumen/image/ImgMgr.h"

namespace lumen {

bool hasEnded(const engine::Action* action) {
    // The null test must come first, as the other two read the action. Callers thus treat "never
    // started" and "ended" alike.
    return !action || action->isDone() || !action->target();
}

bool AniSprite::make(engine::ActionManager* manager) {
    m_sprite = engine::Sprite::create();
    if (!m_sprite) {
        return false;
    }
    if (manager) {
        m_sprite->setActionManager(manager);
    }
    m_sprite->setVisible(false);
    return true;
}

bool AniSprite::makeWithImage(const std::string& imageName, engine::ActionManager* manager) {
    if (!make(manager)) {
        return false;
    }
    if (engine::SpriteFrame* frame = ImgMgr::getSingleton().getFrame(imageName)) {
        m_sprite->setSpriteFrame(frame);
        m_hasPicture = true;
    } else {
        ENGINE_CHECK_FAILED("AniObj no frame");
        engine::logWarning("effect image %s missing", imageName.c_str());
    }
    // A missing image is no failure here: the effect is still created and its timing runs, only
    // unseen.
    return true;
}

engine::Animate* AniSprite::buildFrames(const std::string& prefix, const int count, const float delay,
                                        const bool showFirst) {
    std::vector<engine::SpriteFrame*> frames;
    for (int number = 1; number <= count; ++number) {
        char name[16];
        // %03d pads to at least three digits: 7 becomes "007", while 1000 keeps all four. Any int
        // fits into the 16 characters.
        std::snprintf(name, sizeof name, "%03d", number);
        engine::SpriteFrame* frame = ImgMgr::getSingleton().getFrame(prefix + name);
        if (!frame) {
            ENGINE_CHECK_FAILED("AniObj no frame");
            engine::logWarning("effect frame %s%s missing", prefix.c_str(), name);
            // Skipping shortens the animation, as the delay counts per frame: 8 frames at 0.1 s
            // with one missing last 0.7 s.
            continue;
        }
        frames.push_back(frame);
    }
    if (showFirst && !frames.empty() && m_sprite) {
        // Only the picture is set here; the sprite stays as hidden or visible as it was.
        m_sprite->setSpriteFrame(frames.front());
        m_hasPicture = true;
    }
    return engine::Animate::create(engine::Animation::create(frames, delay));
}

void AniSprite::show(const bool visible) const {
    if (m_sprite) {
        m_sprite->setVisible(visible && m_hasPicture);
    }
}

void AniSprite::setPosition(const engine::Vec2 position) const {
    if (m_sprite) {
        m_sprite->setPosition(position);
    }
}

void AniSprite::setScale(const float scale) const {
    if (m_sprite) {
        m_sprite->setScale(scale);
    }
}

void AniSprite::setScaleX(const float scale) const {
    if (m_sprite) {
        m_sprite->setScaleX(scale);
    }
}

void AniSprite::setAnchorPoint(const engine::Vec2 anchor) const {
    if (m_sprite) {
        m_sprite->setAnchorPoint(anchor);
    }
}

void AniSprite::attach(engine::Node* parent, const int z) const {
    if (parent && m_sprite) {
        parent->addChild(m_sprite.get(), z);
    }
}

void AniSprite::drop() {
    if (m_sprite && m_sprite->parent()) {
        // Removal with clean-up stops the sprite's actions, so it must come before the reference
        // is let go.
        m_sprite->removeFromParent(true);
    }
    m_sprite.reset();
}

}  // namespace lumen
