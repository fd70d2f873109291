#pragma once

#include <string>

#include "engine/base/Ref.h"

class PlatformApplication;

// The bridge to the platform's application class. Each operation calls the
// installed application; without one the call does nothing (the user id is
// then empty), as when the platform lacks the method. Main thread only.
class CAppPlatform : public engine::Ref {
public:
    // The one shared instance, made on first use and kept for the process.
    static CAppPlatform* sharedAppPlatform();

    // The application the operations reach (not owned; null removes it).
    static void setApplication(PlatformApplication* application);

    static std::string getZOLTUserID();
    static void setPoint(int flag);
    static void close();
    static void updateMsg(const std::string& text);

private:
    CAppPlatform() = default;

    PlatformApplication* m_application = nullptr;
};
