/*
 * Fills a map from the table's rows once they are loaded and answers lookups by key from it.
 */
#include "lumen/text/ViewStringMgr.h"

namespace lumen {

ViewStringMgr& ViewStringMgr::getSingleton() {
    static ViewStringMgr table;
    return table;
}

const std::string& ViewStringMgr::getValue(const std::string& key) const {
    // The result is a reference, so a missing key needs a string that outlives the call; a local
    // one would dangle.
    static const std::string empty;
    const auto found = m_values.find(key);
    return found == m_values.end() ? empty : found->second;
}

void ViewStringMgr::onLoadEnd() {
    checkColumns({"key", "value"});
    for (int row = 1; row < getHeight(); ++row) {
        const char* const key = readKey("key", row);
        if (!key) {
            continue;
        }
        const char* const value = readRequired("value", row);
        if (!value) {
            continue;
        }
        m_values.emplace(key, value);
    }
}

}  // namespace lumen
