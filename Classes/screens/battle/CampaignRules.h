#pragma once

#include <string>
#include <vector>

// The rules of the campaign map and the stage chooser without a screen.
namespace campaign_rules {

constexpr int kStages = 50;
constexpr int kFirstDefenceStage = 1001;

// One stage button of the map: the stars earned and whether it can be played.
struct StageButton {
    bool exists = false;  // the campaign table has the stage
    int stars = 0;        // 0 to 3
    bool enabled = false;
};

// Stars per stage id 1 to 50 (-1: the table has no such stage). A stage
// already won can be played again, and so can the first one not yet won;
// the later ones not won, and stages missing from the table, are closed.
std::vector<StageButton> stageButtons(const std::vector<int>& starsById);

// Seconds to the next stamina point, from the server's count at the moment
// its reply arrived.
int secondsToNextPoint(int lastTime, int receivedAt, int now);
// "%d:%02d:%02d" of hours, minutes and seconds.
std::string countdownText(int seconds);
// A positive countdown asks the server again on the full and the half hour.
bool refreshesAt(int seconds);

// The 0-based index of the next stage of a track that has fewer than three
// stars (stars per stage, -1 for a stage the table lacks, which is passed
// over); -1 when every stage there is has three.
int nextStage(const std::vector<int>& starsOfTrack);

}  // namespace campaign_rules
