#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// One finger on the screen, from the moment it lands until it is lifted or
// cancelled. Positions "in view" are window pixels as the platform reports
// them (origin at the top left, y down); the others are design coordinates
// (origin at the bottom left, y up), which is the world space of the running
// scene. Convert to a node's space with Node::convertToNodeSpace(location()).
class Touch {
public:
    Touch(int id, Vec2 viewPoint) : m_id(id), m_start(viewPoint), m_previous(viewPoint), m_current(viewPoint) {}

    int id() const { return m_id; }

    Vec2 locationInView() const { return m_current; }
    Vec2 previousLocationInView() const { return m_previous; }
    Vec2 startLocationInView() const { return m_start; }

    Vec2 location() const;
    Vec2 previousLocation() const;
    Vec2 startLocation() const;

    // The finger moved to a new window point.
    void moveTo(Vec2 viewPoint) {
        m_previous = m_current;
        m_current = viewPoint;
    }

private:
    int m_id;
    Vec2 m_start;
    Vec2 m_previous;
    Vec2 m_current;
};

}  // namespace engine
