#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "lumen/anim/AniObj.h"
#include "lumen/anim/AniSprite.h"

namespace lumen {

// What the two rising texts share: one label that rises by `rise` and fades
// out over the flight time (milliseconds), hidden again once the rise is
// over, which ends the effect. The kinds make the label and say how it goes.
template <class Label>
class AniObj_RisingLabel : public AniObj {
public:
    void start() override {
        if (!m_label || (m_move && !hasEnded(m_move.get()))) {
            return;
        }
        const float seconds = static_cast<float>(m_flightTime / 1000.0);
        m_label->runAction(engine::FadeOut::create(seconds));
        const engine::Vec2 from = m_label->position();
        m_move = m_label->runAction(engine::MoveTo::create(seconds, {from.x, from.y + static_cast<float>(m_rise)}));
        m_label->setVisible(true);
    }

    void onIdle(const float dt) override {
        AniObj::onIdle(dt);
        if (m_move && hasEnded(m_move.get())) {
            if (m_label) {
                m_label->setVisible(false);
            }
            m_move.reset();
        }
    }

    bool isFinish() const override { return hasEnded(m_move.get()); }

    void setPosition(const engine::Vec2 position) override {
        if (m_label) {
            m_label->setPosition(position);
        }
    }

    void setParent(engine::Node* parent, const int z) override {
        AniObj::setParent(parent, z);
        if (parent && m_label) {
            parent->addChild(m_label.get(), z);
        }
    }

    Label* label() const { return m_label.get(); }

protected:
    // Takes the new label, hidden until the flight starts, with its actions on
    // the manager when one is given.
    void adoptLabel(Label* label, engine::ActionManager* manager, const int flightTime, const int rise) {
        m_label = label;
        if (manager) {
            m_label->setActionManager(manager);
        }
        m_label->setVisible(false);
        m_flightTime = flightTime;
        m_rise = rise;
    }

    // Takes the label off its parent and lets go of it and of the flight.
    void dropLabel() {
        if (m_label && m_label->parent()) {
            m_label->removeFromParent(true);
        }
        m_label.reset();
        m_move.reset();
    }

private:
    engine::RefPtr<Label> m_label;
    engine::RefPtr<engine::Action> m_move;
    int m_flightTime = 0;
    int m_rise = 0;
};

}  // namespace lumen
