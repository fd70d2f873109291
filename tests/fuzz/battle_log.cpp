// Reads arbitrary bytes as a replay's serialised battle log and plays its
// commands out as the replay's clock runs. Nothing may crash or read past
// the data; the log must read back as it was loaded; the play must end
// within the longest battle however the log is made.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/base/Log.h"
#include "fort/battle/FightLog.h"
#include "fort/battle/ReplayCursor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::setLogSink([](engine::LogLevel, const std::string&) {}), true);
    (void)quiet;
    fort::FightLog log;
    if (!log.set(data, size)) {
        return 0;
    }
    const std::size_t records = (size - fort::FightLog::kHeaderBytes) / fort::FightLog::kRecordBytes;
    if (static_cast<std::size_t>(log.recordCount()) > records) {
        std::abort();
    }
    fort::FightLog again;
    const std::vector<std::uint8_t> bytes = log.get();
    if (!again.set(bytes.data(), bytes.size()) || again.get() != bytes) {
        std::abort();
    }

    fort::ReplayCursor cursor;
    cursor.start(log);
    int handed = 0;
    for (int clock = 0; !cursor.finished(); clock += 16) {
        if (clock > fort::ReplayCursor::kLongestBattleMs + 16) {
            std::abort();  // the play did not end
        }
        while (cursor.next(clock)) {
            ++handed;
        }
    }
    if (handed > log.commandCount()) {
        std::abort();
    }
    return 0;
}
