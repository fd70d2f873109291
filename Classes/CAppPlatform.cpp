/*
 * Passes static calls on to the application last stored in the shared instance. The pointer is
 * looked up anew on each call, so replacing or removing the application takes effect at once.
 */
#include "CAppPlatform.h"

#include "PlatformApplication.h"
#include "engine/base/Log.h"

CAppPlatform* CAppPlatform::sharedAppPlatform() {
    // Held by a pointer that is never deleted, so the bridge outlives the other statics at process
    // exit.
    static CAppPlatform* const shared = new CAppPlatform();
    return shared;
}

void CAppPlatform::setApplication(PlatformApplication* application) {
    sharedAppPlatform()->m_application = application;
}

std::string CAppPlatform::getZOLTUserID() {
    PlatformApplication* const application = sharedAppPlatform()->m_application;
    return application ? application->getUserID() : std::string();
}

void CAppPlatform::setPoint(int flag) {
    PlatformApplication* const application = sharedAppPlatform()->m_application;
    if (!application) {
        engine::logInfo("platform: no application to take the platform option");
        return;
    }
    application->setPoint(flag);
}

void CAppPlatform::close() {
    // Without an application this ends quietly, while setPoint and updateMsg leave a log line.
    PlatformApplication* const application = sharedAppPlatform()->m_application;
    if (application) {
        application->close();
    }
}

void CAppPlatform::updateMsg(const std::string& text) {
    PlatformApplication* const application = sharedAppPlatform()->m_application;
    if (!application) {
        engine::logInfo("platform: no application to show the update message");
        return;
    }
    application->updateMsg(text);
}
