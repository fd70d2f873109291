#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fort {

// The versions of the two update packs the server can send: the table pack
// "csv.mpg" and the JSON pack "json.mpg". The pair lives in "main.dat" in the
// writable folder (8 bytes: two signed 32-bit little-endian integers, the
// table-pack version first), is reported by every version check and is
// written when the server accepts the client's version. Main thread only.
class CSVMgr {
public:
    static constexpr const char* kVersionFileName = "main.dat";
    static constexpr std::size_t kVersionFileSize = 8;

    // Built on first use (the first version check), which reads "main.dat".
    static CSVMgr& getSingleton();

    // Both versions from "main.dat"; 0 and 0 when it is missing or not 8 bytes long.
    void loadAll();
    // Replaces "main.dat" with both versions; false when it could not be written.
    bool saveAll() const;

    // Replaces the file of that bare name in the writable folder with the
    // bytes; false (and nothing changed) when it could not be written whole.
    bool save(const std::string& bareName, const std::uint8_t* data, std::size_t length) const;
    // The same for a text, up to its terminating zero byte. No caller.
    bool save(const std::string& bareName, const char* text) const;
    // Does nothing; returns its argument. No caller.
    const char* load(const char* name) const { return name; }

    int csvVersion() const { return m_csvVersion; }
    int jsonVersion() const { return m_jsonVersion; }
    void setCsvVersion(int version) { m_csvVersion = version; }
    void setJsonVersion(int version) { m_jsonVersion = version; }

private:
    CSVMgr();

    int m_csvVersion = 0;
    int m_jsonVersion = 0;
};

}  // namespace fort
