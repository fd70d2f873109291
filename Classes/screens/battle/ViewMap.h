#pragma once

#include <vector>

#include "engine/base/WeakPtr.h"
#include "engine/gui/ScrollView.h"
#include "shell/DialogList.h"

class UIButton;
class UIForm;
class UIImage;

// The campaign map itself: a horizontally scrolling picture with one button
// per stage (its stars beneath its name). The player can play every stage
// already won and the first one not yet won. A chosen stage gets the marker
// and the start button; the start needs a stamina point.
class ViewMap : public DialogList, public engine::ScrollViewDelegate {
public:
    static constexpr float kMapWidth = 2047;
    static constexpr float kMapHeight = 546;
    static constexpr int kNoStage = 0;

    static ViewMap* create(float width, float height);
    using DialogList::init;
    bool init(float width, float height);

    engine::ScrollView* scrollView() const override { return m_scrollView.get(); }

    // The stage and start buttons.
    void selectStage(engine::Ref* sender);
    void fightStage(engine::Ref* sender);

    // Stage id - 1 to its button; null for a stage the table lacks.
    std::vector<engine::WeakPtr<UIButton>> stageButtons;
    engine::WeakPtr<UIImage> fightMarker;
    engine::WeakPtr<UIButton> fightButton;
    int selectedStage = kNoStage;

private:
    void addStage(UIForm& map, int stageId);

    engine::WeakPtr<engine::ScrollView> m_scrollView;
};
