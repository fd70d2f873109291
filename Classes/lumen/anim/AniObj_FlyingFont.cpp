#include "lumen/anim/AniObj_FlyingFont.h"

#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "lumen/anim/AniSprite.h"
#include "lumen/font/FontMgr.h"

namespace lumen {

AniObj_FlyingFont* AniObj_FlyingFont::create(const std::string& fontName, const int flightTime, const int rise,
                                             engine::ActionManager* manager) {
    return engine::createInitialized<AniObj_FlyingFont>(fontName, flightTime, rise, manager);
}

bool AniObj_FlyingFont::init(const std::string& fontName, const int flightTime, const int rise,
                             engine::ActionManager* manager) {
    if (!AniObj::init()) {
        return false;
    }
    const GlyphMap* glyphs = FontMgr::getSingleton().getFont(fontName);
    if (!glyphs) {
        engine::logWarning("flying text: image font %s is not registered", fontName.c_str());
    }
    m_label = MapFont::create(glyphs, 30, 300, 0);
    if (!m_label) {
        return false;
    }
    if (manager) {
        m_label->setActionManager(manager);
    }
    m_label->setVisible(false);
    m_flightTime = flightTime;
    m_rise = rise;
    return true;
}

void AniObj_FlyingFont::start() {
    if (!m_label || (m_move && !hasEnded(m_move.get()))) {
        return;
    }
    const float seconds = static_cast<float>(m_flightTime / 1000.0);
    m_label->runAction(engine::FadeOut::create(seconds));
    const engine::Vec2 from = m_label->position();
    m_move = m_label->runAction(engine::MoveTo::create(seconds, {from.x, from.y + static_cast<float>(m_rise)}));
    m_label->setVisible(true);
}

void AniObj_FlyingFont::onIdle(const float dt) {
    AniObj::onIdle(dt);
    if (m_move && hasEnded(m_move.get())) {
        if (m_label) {
            m_label->setVisible(false);
        }
        m_move.reset();
    }
}

bool AniObj_FlyingFont::isFinish() const {
    return hasEnded(m_move.get());
}

void AniObj_FlyingFont::releaseImp() {
    if (m_label && m_label->parent()) {
        m_label->releaseAll();
        m_label->removeFromParent(true);
    }
    m_label.reset();
    m_move.reset();
}

void AniObj_FlyingFont::setPosition(const engine::Vec2 position) {
    if (m_label) {
        m_label->setPosition(position);
    }
}

void AniObj_FlyingFont::setParent(engine::Node* parent, const int z) {
    AniObj::setParent(parent, z);
    if (parent && m_label) {
        parent->addChild(m_label.get(), z);
    }
}

void AniObj_FlyingFont::setString(const std::string& text) {
    if (m_label) {
        m_label->setString(text);
    }
}

float AniObj_FlyingFont::getWidth() const {
    return m_label ? static_cast<float>(m_label->width()) : 0.0f;
}

}  // namespace lumen
