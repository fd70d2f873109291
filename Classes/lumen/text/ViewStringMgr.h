#pragma once

#include <map>
#include <string>

#include "lumen/table/CheckedTable.h"

namespace lumen {

// The user-visible texts by key ("viewstring.csv": columns "key" and "value").
// Some texts are printf formats; their placeholders are documented by the
// screens that use them.
class ViewStringMgr : public CheckedTable {
public:
    static ViewStringMgr& getSingleton();

    static constexpr const char* kFileName = "viewstring.csv";

    ViewStringMgr() : CheckedTable(kFileName) {}

    // The text of the key, or "" when there is none (also before loading).
    // The reference stays valid as long as the table lives.
    const std::string& getValue(const std::string& key) const;

protected:
    // The first row of a key wins, also over rows of an earlier load. A row
    // without a key or without a value cell is skipped.
    void onLoadEnd() override;

private:
    std::map<std::string, std::string> m_values;
};

}  // namespace lumen
