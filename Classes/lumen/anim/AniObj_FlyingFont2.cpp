#include "lumen/anim/AniObj_FlyingFont2.h"

#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/base/Create.h"
#include "lumen/anim/AniSprite.h"

namespace lumen {

AniObj_FlyingFont2* AniObj_FlyingFont2::create(const int flightTime, const int rise, engine::ActionManager* manager) {
    return engine::createInitialized<AniObj_FlyingFont2>(flightTime, rise, manager);
}

bool AniObj_FlyingFont2::init(const int flightTime, const int rise, engine::ActionManager* manager) {
    if (!AniObj::init()) {
        return false;
    }
    m_label = MapFont2::create("", static_cast<float>(kWidth), MapFont2::kAlignCenter);
    if (!m_label) {
        return false;
    }
    if (manager) {
        m_label->setActionManager(manager);
    }
    m_label->setAnchorPoint({0.5f, 0.5f});
    m_label->setVisible(false);
    m_flightTime = flightTime;
    m_rise = rise;
    return true;
}

void AniObj_FlyingFont2::start() {
    if (!m_label || (m_move && !hasEnded(m_move.get()))) {
        return;
    }
    const float seconds = static_cast<float>(m_flightTime / 1000.0);
    m_label->runAction(engine::FadeOut::create(seconds));
    const engine::Vec2 from = m_label->position();
    m_move = m_label->runAction(engine::MoveTo::create(seconds, {from.x, from.y + static_cast<float>(m_rise)}));
    m_label->setVisible(true);
}

void AniObj_FlyingFont2::onIdle(const float dt) {
    AniObj::onIdle(dt);
    if (m_move && hasEnded(m_move.get())) {
        if (m_label) {
            m_label->setVisible(false);
        }
        m_move.reset();
    }
}

bool AniObj_FlyingFont2::isFinish() const {
    return hasEnded(m_move.get());
}

void AniObj_FlyingFont2::releaseImp() {
    if (m_label && m_label->parent()) {
        m_label->removeFromParent(true);
    }
    m_label.reset();
    m_move.reset();
}

void AniObj_FlyingFont2::setPosition(const engine::Vec2 position) {
    if (m_label) {
        m_label->setPosition(position);
    }
}

void AniObj_FlyingFont2::setParent(engine::Node* parent, const int z) {
    AniObj::setParent(parent, z);
    if (parent && m_label) {
        parent->addChild(m_label.get(), z);
    }
}

void AniObj_FlyingFont2::setString(const std::string& text) {
    if (m_label) {
        m_label->setString(text);
    }
}

void AniObj_FlyingFont2::setFontSize(const int size) {
    if (m_label) {
        m_label->setScale(static_cast<float>(size / 30.0));
    }
    m_fontSize = size;
}

void AniObj_FlyingFont2::setFontColor(const engine::Color3B color) {
    if (m_label) {
        m_label->setColor(color);
    }
}

}  // namespace lumen
