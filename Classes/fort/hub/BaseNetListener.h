#pragma once

#include "fort/hub/NetListener.h"

namespace fort {

// A generic server-message listener: ignores "info" and "err", answers
// "exit" with the account-failure message box, and stops the delivery for
// every other message. The game does not create one.
class BaseNetListener : public NetListener {
public:
    bool onProc(const Json::Value& message) override;
};

}  // namespace fort
