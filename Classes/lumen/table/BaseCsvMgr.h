#pragma once

#include <map>
#include <string>

namespace lumen {

class BaseCSV;

// Remembers every loaded table under its file name so that all of them can be
// read again after the server has replaced the table pack. It does not own
// the tables; a table leaves it when destroyed.
class BaseCsvMgr {
public:
    static BaseCsvMgr& getSingleton();

    // The first table registered under a name keeps it.
    void add(BaseCSV* table, const std::string& fileName);
    // Takes every entry of the table out (its destructor calls this).
    void remove(const BaseCSV* table);
    // The table registered under the name, or null.
    BaseCSV* find(const std::string& fileName) const;

    // Loads every registered table again, in byte order of the file names.
    void reload();

private:
    BaseCsvMgr() = default;

    std::map<std::string, BaseCSV*> m_tables;
};

}  // namespace lumen
