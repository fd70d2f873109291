// Reads arbitrary bytes as the journal file "normal.msg". Nothing may crash;
// what is read back must be records the client could send, and writing them
// again must give the same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fort/net/RequestJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fort::DecodedJournal journal = fort::decodeJournal(data, size);
    if (journal.records.size() > fort::kMaxJournalRecords) {
        std::abort();
    }
    for (const fort::JournalRecord& record : journal.records) {
        if (!fort::isScriptName(record.path)) {
            std::abort();
        }
    }
    const engine::Bytes again = fort::encodeJournal(journal.records);
    const fort::DecodedJournal reread = fort::decodeJournal(again.data(), again.size());
    if (!(reread.records == journal.records) || !reread.damage.empty()) {
        std::abort();
    }
    return 0;
}
