#pragma once

#include "ui/UIForm.h"

class UILabel;

// A one-line notice with an OK button, centred in the window without a
// slide. No screen opens it (every notice goes through MsgUI_break); the
// dialog host can (GameWorld::showMsgUI_info).
class MsgUI_info : public UIForm {
public:
    static MsgUI_info* create();
    bool init() override;

    // "金币不足" for a stored message type 102, else nothing.
    void refreshMsg();
    void menuCloseCallback(engine::Ref* sender);

    UILabel* textLabel = nullptr;
};
