#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts fast and slows down along a quarter sine wave.
class EaseSineOut : public ActionEase {
public:
    // Null (with a logged check) for a null action.
    static EaseSineOut* create(ActionInterval* inner);

    EaseSineOut* clone() const override;
    // The reversed inner action under the mirrored curve.
    ActionEase* reverse() const override;

protected:
    float curve(float t) const override;

private:
    explicit EaseSineOut(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace engine
