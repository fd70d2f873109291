#pragma once

#include "ui/UIForm.h"

class UILabel;

// A confirmation that finishes the current building at once for gems, with
// the price fixed when it opens; centred in the window without a slide. No
// screen opens it (the finish-now question goes through MsgUI_break); the
// dialog host can (GameWorld::showMsgUI_money).
class MsgUI_money : public UIForm {
public:
    static MsgUI_money* create();
    bool init() override;

    void menuOKCallback(engine::Ref* sender);
    void menuCloseCallback(engine::Ref* sender);
    void menuBackCallback(engine::Ref* sender);

    UILabel* priceLabel = nullptr;
};
