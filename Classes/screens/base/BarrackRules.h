#pragma once

#include <string>

namespace fort {
struct BarrackInfo;
}

// What the barracks dialog says of a training queue, counted over the whole
// queue although it shows only its first five kinds: the price shown is then
// the one the quick finish charges and the space the one the queueing rule
// counts.
namespace barrack_rules {

constexpr int kShownSlots = 5;
constexpr int kSoldierRows = 7;

struct QueueView {
    int queuedSpace = 0;   // housing space of every queued soldier
    int firstSpace = 0;    // of one soldier of the first kind
    int totalSeconds = 0;  // until the whole queue is trained
    float progress = 0;    // what is left of the soldier in training, 1 to 0
};
// A unit without a table row takes no space.
QueueView summarise(const fort::BarrackInfo& queue);

// Hours, minutes and seconds, each part only when above 0:
// 3725 s is "1小时2分5秒", 3600 s "1小时".
std::string trainingTime(int seconds);

}  // namespace barrack_rules
