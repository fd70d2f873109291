#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class ScrollView;
}

// The base of the list views that dialogs show (ViewShop, ViewBarrack, ...):
// an engine layer that is the data source and delegate of a table view (or,
// for two of them, a scroll view) of its own. The dialog host adds the list
// beside its form and puts that view into the form's embedded layers, so the
// form offers each touch to the list before its own buttons.
class DialogList : public engine::Layer {
public:
    // The view the form embeds; owned by the list (its child).
    virtual engine::ScrollView* scrollView() const = 0;
};
