#include "lumen/text/ViewStringMgr.h"

#include "engine/base/Log.h"

namespace lumen {

ViewStringMgr& ViewStringMgr::getSingleton() {
    static ViewStringMgr table;
    return table;
}

const std::string& ViewStringMgr::getValue(const std::string& key) const {
    static const std::string empty;
    const auto found = m_values.find(key);
    return found == m_values.end() ? empty : found->second;
}

void ViewStringMgr::onLoadEnd() {
    for (int row = 1; row < getHeight(); ++row) {
        const char* key = get("key", row);
        const char* value = get("value", row);
        if (!key || !value) {
            engine::logWarning("viewstring.csv: row %d has no key or no value, skipped", row);
            continue;
        }
        m_values.emplace(key, value);
    }
}

}  // namespace lumen
