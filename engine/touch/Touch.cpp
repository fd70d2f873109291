/*
 * Converts the stored window pixels through the director at each call; no converted position is
 * kept in the touch.
 */
#include "engine/touch/Touch.h"

#include "engine/director/Director.h"

namespace engine {

Vec2 Touch::location() const {
    return Director::instance().windowToDesign(m_current);
}

Vec2 Touch::previousLocation() const {
    return Director::instance().windowToDesign(m_previous);
}

Vec2 Touch::startLocation() const {
    return Director::instance().windowToDesign(m_start);
}

}  // namespace engine
