#pragma once

#include <map>
#include <string>

#include "lumen/table/CheckedTable.h"
#include "lumen/text/CheckedFormat.h"

namespace lumen {

// The user-visible texts by key ("viewstring.csv": columns "key" and "value").
// Some texts are formats; the server can replace the table, so they are
// filled only through the checked formatter (format below).
class ViewStringMgr : public CheckedTable {
public:
    static ViewStringMgr& getSingleton();

    static constexpr const char* kFileName = "viewstring.csv";

    ViewStringMgr() : CheckedTable(kFileName) {}

    // The text of the key, or "" when there is none (also before loading).
    // The reference stays valid as long as the table lives.
    const std::string& getValue(const std::string& key) const;

    // The text of the key filled with the values (lumen::formatText): a text
    // whose placeholders do not match them comes back unfilled, logged.
    template <class... Args>
    std::string format(const std::string& key, const Args&... args) const {
        return formatText(getValue(key), args...);
    }

protected:
    // The first row of a key wins, also over rows of an earlier load. A row
    // without a key or without a value cell is skipped.
    void onLoadEnd() override;

private:
    std::map<std::string, std::string> m_values;
};

}  // namespace lumen
