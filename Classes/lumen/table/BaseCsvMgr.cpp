/*
 * Keeps a map from file name to table, which load fills and the table's destructor clears, and on
 * reload sends each table still registered through load again.
 */
#include "lumen/table/BaseCsvMgr.h"

#include <vector>

#include "lumen/table/BaseCSV.h"

namespace lumen {

BaseCsvMgr& BaseCsvMgr::getSingleton() {
    static BaseCsvMgr registry;
    return registry;
}

void BaseCsvMgr::add(BaseCSV* table, const std::string& fileName) {
    if (table) {
        m_tables.emplace(fileName, table);
    }
}

void BaseCsvMgr::remove(const BaseCSV* table) {
    for (auto it = m_tables.begin(); it != m_tables.end();) {
        // A table loaded under several names has several entries, so the walk goes on after a
        // match, from the iterator erase returns.
        it = it->second == table ? m_tables.erase(it) : std::next(it);
    }
}

BaseCSV* BaseCsvMgr::find(const std::string& fileName) const {
    const auto found = m_tables.find(fileName);
    return found == m_tables.end() ? nullptr : found->second;
}

void BaseCsvMgr::reload() {
    // A table's onLoadEnd may create or destroy tables, so each name is
    // looked up again at its turn.
    std::vector<std::string> names;
    names.reserve(m_tables.size());
    for (const auto& entry : m_tables) {
        names.push_back(entry.first);
    }
    for (const std::string& name : names) {
        if (BaseCSV* table = find(name)) {
            table->load(name);
        }
    }
}

}  // namespace lumen
