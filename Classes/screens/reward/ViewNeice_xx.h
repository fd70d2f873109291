#pragma once

#include "engine/base/WeakPtr.h"
#include "engine/gui/ScrollView.h"
#include "shell/DialogList.h"

class UIForm;

// The text page of the event panel's forum tab: two forum events and the
// game's own addresses, in a scroll view that opens at the top of its text.
class ViewNeice_xx : public DialogList, public engine::ScrollViewDelegate {
public:
    static constexpr float kContentWidth = 645;
    static constexpr float kContentHeight = 1200;

    static ViewNeice_xx* create(float width, float height);
    using DialogList::init;
    bool init(float width, float height);

    engine::ScrollView* scrollView() const override { return view.get(); }

    engine::WeakPtr<engine::ScrollView> view;

private:
    void addSection(UIForm& content, float top, const char* title, const char* kind, const char* award,
                    const char* prize, const char* hint);
    void addFooter(UIForm& content);
};
