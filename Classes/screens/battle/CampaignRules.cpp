/*
 * Works out the stage buttons, the point countdown and the next stage from plain numbers, keeping
 * no state between calls.
 */
#include "screens/battle/CampaignRules.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "lumen/text/CheckedFormat.h"

namespace campaign_rules {

std::vector<StageButton> stageButtons(const std::vector<int>& starsById) {
    std::vector<StageButton> buttons;
    bool firstUnwonSeen = false;
    for (const int stars : starsById) {
        StageButton button;
        button.exists = stars >= 0;
        button.stars = std::clamp(stars, 0, 3);
        if (!button.exists) {
            buttons.push_back(button);
            continue;
        }
        // Stars of 3, 0, 0 enable the first two stages and lock the third. A negative entry is
        // passed over above and does not count as the first unwon one.
        button.enabled = button.stars > 0 || !firstUnwonSeen;
        if (button.stars == 0) {
            firstUnwonSeen = true;
        }
        buttons.push_back(button);
    }
    return buttons;
}

// A count of 600 received at 1000 leaves 510 at 1090; the result goes negative once the time has
// passed.
int secondsToNextPoint(int lastTime, int receivedAt, int now) {
    // The server's count is outside input: kept within an int whatever it says.
    const std::int64_t left = static_cast<std::int64_t>(lastTime) - (static_cast<std::int64_t>(now) - receivedAt);
    return static_cast<int>(std::clamp<std::int64_t>(left, INT_MIN, INT_MAX));
}

std::string countdownText(int seconds) {
    const int shown = std::max(seconds, 0);
    return lumen::formatText("%d:%02d:%02d", shown / 3600, shown % 3600 / 60, shown % 60);
}

bool refreshesAt(int seconds) {
    // 5400 seconds are 30 minutes past a full hour and refresh; 0 does not.
    const int minutes = seconds % 3600 / 60;
    return seconds > 0 && seconds % 60 == 0 && (minutes == 0 || minutes == 30);
}

int nextStage(const std::vector<int>& starsOfTrack) {
    for (std::size_t i = 0; i < starsOfTrack.size(); ++i) {
        // Stages won with one or two stars count too, so 3, -1, 2 gives index 2.
        if (starsOfTrack[i] >= 0 && starsOfTrack[i] < 3) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace campaign_rules
