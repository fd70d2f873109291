#pragma once

#include "engine/actions/BezierBy.h"

namespace engine {

// Moves the target along a cubic Bezier curve given in the parent's
// coordinates, from where it stands to the path's end.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierPath& path);

    BezierTo* clone() const override;
    // An absolute curve has no reverse without knowing its start.
    BezierBy* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    BezierTo(float duration, const BezierPath& path) : BezierBy(duration, path), m_absolute(path) {}

    BezierPath m_absolute;
};

}  // namespace engine
