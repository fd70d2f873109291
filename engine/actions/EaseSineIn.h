#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts slowly and speeds up along a quarter sine wave.
class EaseSineIn : public ActionEase {
public:
    // Null (with a logged check) for a null action.
    static EaseSineIn* create(ActionInterval* inner);

    EaseSineIn* clone() const override;
    // The reversed inner action under the mirrored curve.
    ActionEase* reverse() const override;

protected:
    float curve(float t) const override;

private:
    explicit EaseSineIn(ActionInterval* inner) : ActionEase(inner) {}
};

}  // namespace engine
