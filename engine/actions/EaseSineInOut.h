#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Slow at both ends, fast in the middle, along half a sine wave.
class EaseSineInOut : public ActionEase {
public:
    // Null (with a logged check) for a null action.
    static EaseSineInOut* create(ActionInterval* inner);

    EaseSineInOut* clone() const override;
    // The reversed inner action under the mirrored curve.
    ActionEase* reverse() const override;

protected:
    float curve(float t) const override;

private:
    explicit EaseSineInOut(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace engine
