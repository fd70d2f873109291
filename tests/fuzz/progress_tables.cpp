// Arbitrary bytes as the task, achievement and activity tables: loading, the
// chain's slots, the steps and the stage grid stay in bounds and small.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fort/task/AchievementInfo.h"
#include "fort/task/ActivityMgr.h"
#include "fort/task/TaskMgr.h"

namespace {

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(data);

    fort::TaskMgr tasks;
    tasks.reloadFromMem(text, size);
    for (const auto& row : tasks.m_rows) {
        // Each row's id is planted as the current task, even one above 10024. init() has to bring
        // it within the limit and still fill all 23 slots.
        tasks.m_taskId = row.first;
        tasks.init();
        require(tasks.m_taskSlots.size() == 23);
        require(tasks.m_taskId <= 10024);
    }

    fort::AchievementInfo steps;
    steps.reloadFromMem(text, size);
    for (const auto& step : steps.m_nodes) {
        // Splits the key into its hundreds, less one, and the rest: 305 asks for (2, 5), and 0
        // asks for (-1, 0). The next call passes the whole key twice, to reach far outside the
        // usual ranges.
        steps.getCurrentNode(step.first / 100 - 1, step.first % 100);
        steps.getCurrentNode(step.first, step.first);
    }

    fort::ActivityMgr activities;
    activities.reloadFromMem(text, size);
    // init() comes before the checks, which compare the stage grid with the maxima.
    activities.init();
    require(activities.m_maxType0 <= fort::ActivityMgr::kMaxType0);
    require(activities.m_maxType1 <= fort::ActivityMgr::kMaxType1);
    require(static_cast<int>(activities.m_stages.size()) == activities.m_maxType0);
    for (const auto& row : activities.m_rows) {
        // Types and ids go in straight from the row, so values beyond the grid are tried too.
        activities.setStage(row.second.type0, row.second.type1, row.second.id);
        activities.advanceStage(row.second.type0, row.second.type1);
    }
    activities.getAwardNums();
    // Loads again over tables and stages already filled.
    activities.reloadFromMem(text, size);
    return 0;
}
