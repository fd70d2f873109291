#pragma once

#include <string>

namespace fort {

// The device's local reminders as the map scene asks for them when the game
// goes to the background: the app shell implements it and installs it in
// the scene (PlayerScene::reminders); without one the reminders go nowhere.
class BuildReminders {
public:
    virtual ~BuildReminders() = default;

    // A reminder that fires in `seconds` with the text.
    virtual void remindIn(int seconds, const std::string& text) = 0;
};

}  // namespace fort
