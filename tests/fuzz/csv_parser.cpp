// Arbitrary bytes as a table text: the parse and every read inside
// onLoadEnd must stay in bounds, and the filter tables built on it must end.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "lumen/table/BaseCSV.h"
#include "lumen/text/KeyWordMgr.h"
#include "lumen/text/ViewStringMgr.h"

namespace {

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

class EveryCellTable : public lumen::BaseCSV {
public:
    std::size_t bytesRead = 0;

protected:
    void onLoadEnd() override {
        const int width = getWidth();
        require(width >= 1);
        for (int row = 0; row < getHeight(); ++row) {
            int present = 0;
            while (present < width && get(present, row)) {
                bytesRead += std::strlen(get(present, row));
                ++present;
            }
            require(row > 0 || getHeight() == 0 || present == width);  // the header is complete
            require(!get(width, row) && !get(-1, row));
            require(present == width || !get(width - 1, row));  // a short row ends in nulls
        }
        require(!get(0, getHeight()));
        for (int column = 0; column < width && column < 16 && getHeight() > 0; ++column) {
            const char* name = get(column, 0);
            require(name != nullptr);
            for (int row = 0; row < getHeight() && row < 64; ++row) {
                if (const char* cell = get(name, row)) {
                    bytesRead += std::strlen(cell);
                }
            }
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    EveryCellTable table;
    table.reloadFromMem(text, size);
    const int height = table.getHeight();
    require(!table.get(0, 0));  // cells are gone after the parse
    table.reloadFromMem(text, size);
    require(table.getHeight() == height);

    lumen::ViewStringMgr strings;
    strings.reloadFromMem(text, size);
    lumen::KeyWordMgr filter;
    filter.reloadFromMem(text, size);
    std::string name(text, size < 64 ? size : 64);
    const bool forbidden = filter.hasKeyWord(name);
    filter.chgKeyWord(name, "*");
    require(!forbidden || name.find('*') != std::string::npos || name.empty());
    std::string other(text, size < 32 ? size : 32);
    filter.chgKeyWord(other, "");
    return 0;
}
