#pragma once

#include <string>

// The application class of the platform that hosts the game (on phones a Java
// class reached through the engine's bridge). The program that runs the game
// installs one in CAppPlatform; its meaning on the platform side lies outside
// the game.
class PlatformApplication {
public:
    virtual ~PlatformApplication() = default;

    // The platform user id; "-1" when the platform has no user.
    virtual std::string getUserID() = 0;
    // The settings dialog's platform option: 1 on, 0 off.
    virtual void setPoint(int flag) = 0;
    // Closes the application.
    virtual void close() = 0;
    // Shows the update message with the download address of a newer version.
    virtual void updateMsg(const std::string& text) = 0;
};
