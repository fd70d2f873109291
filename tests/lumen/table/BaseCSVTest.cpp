/*
 * Pins down how BaseCSV cuts text into rows and cells, what its readers give back, and how tables
 * loaded by name are held in BaseCsvMgr. Text goes in through reloadFromMem or load; the parse
 * then calls onLoadEnd, where RecordingTable copies the cells into a grid that outlives the parse.
 * Tests that need the live cells hang a lambda on that hook and assert afterwards on what it
 * collected. The registry is one shared singleton, so the tests that load by name rely on a table
 * leaving it on destruction.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "lumen/table/BaseCSV.h"
#include "lumen/table/BaseCsvMgr.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using Cell = std::optional<std::string>;
using Grid = std::vector<std::vector<Cell>>;

// A table that copies every cell out in onLoadEnd and records the order of
// its hooks, so tests can see what a parse produced.
class RecordingTable : public lumen::BaseCSV {
public:
    // Indexed by row first and column second, the reverse of get(column, row); row 0 is the header
    // line. A nullopt is a cell its row does not have, "" one that is there but empty.
    Grid grid;
    // Not owned: the vector must outlive the table's last load. Null turns the journal off.
    std::vector<std::string>* events = nullptr;  // shared journal, entries "<tag>:<hook>"
    std::string tag;
    std::function<void(RecordingTable&)> inspect;  // run inside onLoadEnd
    // Counts the parses that got as far as onLoadEnd, so a load that finds no file leaves it
    // unchanged.
    int loads = 0;

    using lumen::BaseCSV::getInt;
    using lumen::BaseCSV::getString;

protected:
    // Copies into strings because get gives null again once this hook is over. Every row is walked
    // over the full width, which pads short rows: in a table of three columns the row "x" becomes
    // "x", nullopt, nullopt.
    void onLoadEnd() override {
        ++loads;
        record("loadEnd");
        grid.clear();
        for (int row = 0; row < getHeight(); ++row) {
            std::vector<Cell> cells;
            for (int column = 0; column < getWidth(); ++column) {
                const char* cell = get(column, row);
                cells.push_back(cell ? Cell(cell) : std::nullopt);
            }
            grid.push_back(cells);
        }
        // Runs last, so the lambda finds the grid filled and the cells still readable.
        if (inspect) {
            inspect(*this);
        }
    }
    void onRelease() override { record("release"); }

private:
    void record(const char* hook) {
        if (events) {
            events->push_back(tag + ":" + hook);
        }
    }
};

const Cell null = std::nullopt;

void parse(RecordingTable& table, const std::string& text) {
    table.reloadFromMem(text.data(), text.size());
}

struct ParseCase {
    const char* name;
    std::string text;
    int height;
    int width;
    Grid grid;
    // Whether "check failed" must be in the log. Cells past the width cause it, and so does an
    // unfinished last line with a comma in it.
    bool logsCheck;
};

// googletest finds this overload through the namespace of ParseCase and prints the name when a
// case fails, not a dump of the object.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class Parsing : public testing::TestWithParam<ParseCase> {};

TEST_P(Parsing, CutsRowsAndCells) {
    const ParseCase& c = GetParam();
    // Has to exist before the parse, whose messages it collects.
    testing_support::LogCapture log;
    RecordingTable table;
    parse(table, c.text);
    EXPECT_EQ(table.getHeight(), c.height);
    EXPECT_EQ(table.getWidth(), c.width);
    EXPECT_EQ(table.grid, c.grid);
    EXPECT_EQ(log.contains("check failed"), c.logsCheck) << log.text();
}

// The first line fixes the width as its commas plus one: "a\nb,c\n" is one column wide and "c" is
// dropped, while the empty text has width 1 and height 0. A row counts only once its "\n" is
// reached, so "a,b\nc,d" has height 1. The case names become part of the test names and must
// therefore be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, Parsing,
    testing::Values(
        ParseCase{"CrLfLines", "a,b\r\nc,d\r\n", 2, 2, {{"a", "b"}, {"c", "d"}}, false},
        ParseCase{"LastLineWithoutRowEndGivesNoRow", "a,b\nc,d", 1, 2, {{"a", "b"}}, true},
        ParseCase{"LastLineWithoutCommaDropsQuietly", "a\nb", 1, 1, {{"a"}}, false},
        ParseCase{"LoneCrIsACellByte", "a,x\ry\nc,d\n", 2, 2, {{"a", "x\ry"}, {"c", "d"}}, false},
        ParseCase{"CrAtTheVeryEndIsNoRowEnd", "a\nb\r", 1, 1, {{"a"}}, false},
        ParseCase{"MixedRowEnds", "a\r\nb\nc\r\n", 3, 1, {{"a"}, {"b"}, {"c"}}, false},
        ParseCase{"CellPastTheHeaderIsDropped", "a,b\nc,d,e\n", 2, 2, {{"a", "b"}, {"c", "d"}}, true},
        ParseCase{"CommasAfterTheFirstRowDoNotWiden", "a\nb,c\n", 2, 1, {{"a"}, {"b"}}, true},
        ParseCase{"ShortRowReadsNull", "a,b,c\nx\n", 2, 3, {{"a", "b", "c"}, {"x", null, null}}, false},
        ParseCase{"BlankLineIsOneEmptyCell", "a,b\n\nc,d\n", 3, 2, {{"a", "b"}, {"", null}, {"c", "d"}}, false},
        ParseCase{"EmptyCells", ",\n,\n", 2, 2, {{"", ""}, {"", ""}}, false},
        ParseCase{"QuotesAndSpacesKept", "\" a\",b \n1,2\n", 2, 2, {{"\" a\"", "b "}, {"1", "2"}}, false},
        ParseCase{"Utf8PassesThrough", "key,value\nk,中文\n", 2, 2, {{"key", "value"}, {"k", "中文"}}, false},
        ParseCase{"EmptyText", "", 0, 1, {}, false},
        ParseCase{"NoRowEndAtAll", "a,b,c", 0, 3, {}, true}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(Table, EmbeddedZeroByteEndsItsCell) {
    RecordingTable table;
    const char text[] = "a,b\nx\0y,z\n";
    // Bypasses parse, because turning the literal into a std::string would stop at its zero byte.
    // The "- 1" drops only the terminator. The comma behind the zero still cuts the row, so "z"
    // lands in column 1.
    table.reloadFromMem(text, sizeof text - 1);
    EXPECT_EQ(table.grid, (Grid{{"a", "b"}, {"x", "z"}}));
}

// Nothing is trimmed: the header " a " answers to " a " and not to "a", and "b " does not answer
// to "b". Of the two "id" columns the left one is read, giving "1" and not "2".
TEST(Table, ColumnNamesAreExactBytesAndTheLeftmostWins) {
    RecordingTable table;
    std::vector<Cell> seen;
    table.inspect = [&](RecordingTable& t) {
        for (const char* name : {"id", "name", " a ", "a", "b"}) {
            const char* cell = t.get(name, 1);
            seen.push_back(cell ? Cell(cell) : null);
        }
        seen.push_back(t.get(1, 0) ? Cell(t.get(1, 0)) : null);
    };
    parse(table, "id,name,id, a ,b \r\n1,x,2,3,4\r\n");
    EXPECT_EQ(seen, (std::vector<Cell>{"1", "x", "3", null, null, "name"}));
}

// The table is 2 by 2, so index 2 is the first one past the end in either direction.
TEST(Table, ReadsOutsideTheTableAreNull) {
    RecordingTable table;
    bool allNull = false;
    table.inspect = [&](RecordingTable& t) {
        allNull = !t.get(-1, 0) && !t.get(0, -1) && !t.get(2, 0) && !t.get(0, 2) && !t.get("missing", 1);
    };
    parse(table, "a,b\nc,d\n");
    EXPECT_TRUE(allNull);
}

// The size outlives the cells: the height still reads 2 after the hook and even after release().
TEST(Table, CellsExistOnlyInsideOnLoadEnd) {
    RecordingTable table;
    parse(table, "a,b\nc,d\n");
    EXPECT_EQ(table.getHeight(), 2);
    EXPECT_EQ(table.get(0, 0), nullptr);
    EXPECT_EQ(table.get("a", 1), nullptr);
    table.release();
    EXPECT_EQ(table.getHeight(), 2);
}

// The second parse replaces the first one's rows, so the grid ends with the header "b" alone.
TEST(Table, EveryParseStartsWithOnRelease) {
    std::vector<std::string> events;
    RecordingTable table;
    table.events = &events;
    table.tag = "t";
    parse(table, "a\n1\n");
    parse(table, "b\n");
    EXPECT_EQ(events, (std::vector<std::string>{"t:release", "t:loadEnd", "t:release", "t:loadEnd"}));
    EXPECT_EQ(table.grid, (Grid{{"b"}}));
}

TEST(Table, NumberAndTextHelpers) {
    RecordingTable table;
    std::vector<int> numbers;
    std::vector<std::string> texts;
    table.inspect = [&](RecordingTable& t) {
        for (int column = 0; column < 8; ++column) {
            // The default -99 comes back only for the unknown column "none". A cell that is there
            // but holds no number gives 0, as "" and "abc" do, and values outside int are clamped:
            // 99999999999 reads as INT_MAX.
            numbers.push_back(t.getInt(column, 1, -99));
        }
        numbers.push_back(t.getInt("n", 2, -99));  // short row
        numbers.push_back(t.getInt("none", 1, -99));
        texts = {t.getString("n", 1), t.getString("n", 2, "dflt"), t.getString(7, 1)};
    };
    parse(table, "n,b,c,d,e,f,g,h\n12abc,,-7, 42,abc,99999999999,-99999999999,+5\nx\n");
    EXPECT_EQ(numbers, (std::vector<int>{12, 0, -7, 42, 0, INT_MAX, INT_MIN, 5, 0, -99}));
    EXPECT_EQ(texts, (std::vector<std::string>{"12abc", "x", "+5"}));
}

// The provider is asked first for both files. It answers for packed.csv, and its nullopt for
// folder.csv sends that load on to the asset folder.
TEST(Table, LoadReadsThroughTheFileRoadWithModeR) {
    struct Provider : engine::ResourceProvider {
        std::optional<engine::Bytes> readResource(const std::string& name, const std::string& mode) override {
            modes.push_back(mode);
            if (name != "packed.csv") {
                return std::nullopt;
            }
            const std::string text = "k\npacked\n";
            return engine::Bytes(text.begin(), text.end());
        }
        std::vector<std::string> modes;
    } provider;
    testing_support::ScopedFileRoots roots;
    roots.assets().write("folder.csv", "k\nfolder\n");
    engine::FileUtils::instance().setResourceProvider(&provider);
    RecordingTable packed;
    RecordingTable folder;
    packed.load("packed.csv");
    folder.load("folder.csv");
    // FileUtils is a singleton and would otherwise keep a pointer to the local provider after this
    // test.
    engine::FileUtils::instance().setResourceProvider(nullptr);
    EXPECT_EQ(packed.grid, (Grid{{"k"}, {"packed"}}));
    EXPECT_EQ(folder.grid, (Grid{{"k"}, {"folder"}}));
    EXPECT_EQ(provider.modes, (std::vector<std::string>{"r", "r"}));
}

// A load that finds no file must fail before the old contents are touched: no second onLoadEnd,
// the old grid and the same registry entry.
TEST(Table, MissingFileKeepsRecordsAndRegistration) {
    testing_support::ScopedFileRoots roots;
    roots.assets().write("t.csv", "k\n1\n");
    RecordingTable table;
    table.load("t.csv");
    std::remove(roots.assets().file("t.csv").c_str());
    table.load("t.csv");
    EXPECT_EQ(table.loads, 1);
    EXPECT_EQ(table.grid, (Grid{{"k"}, {"1"}}));
    EXPECT_EQ(lumen::BaseCsvMgr::getSingleton().find("t.csv"), &table);
}

// The second table still parses its own load, but the name stays bound to the first, so reload
// raises only the first one's count to 2.
TEST(TableRegistry, FirstTableOfANameStaysAndReloadLoadsOnlyIt) {
    testing_support::ScopedFileRoots roots;
    roots.assets().write("same.csv", "k\n1\n");
    RecordingTable first;
    RecordingTable second;
    first.load("same.csv");
    second.load("same.csv");
    lumen::BaseCsvMgr::getSingleton().reload();
    EXPECT_EQ(first.loads, 2);
    EXPECT_EQ(second.loads, 1);
    EXPECT_EQ(lumen::BaseCsvMgr::getSingleton().find("same.csv"), &first);
}

// Capitals sort before small letters in byte order, so B.csv comes before a.csv, whatever the
// order of loading.
TEST(TableRegistry, ReloadGoesInByteOrderOfFileNames) {
    testing_support::ScopedFileRoots roots;
    std::vector<std::string> events;
    RecordingTable tables[4];
    const char* names[] = {"b.csv", "a.csv", "c.csv", "B.csv"};
    for (int i = 0; i < 4; ++i) {
        roots.assets().write(names[i], "k\n");
        tables[i].events = &events;
        tables[i].tag = names[i];
        tables[i].load(names[i]);
    }
    // Drops the entries of the four first loads, leaving only what reload does.
    events.clear();
    lumen::BaseCsvMgr::getSingleton().reload();
    EXPECT_EQ(events, (std::vector<std::string>{"B.csv:release", "B.csv:loadEnd", "a.csv:release", "a.csv:loadEnd",
                                                "b.csv:release", "b.csv:loadEnd", "c.csv:release", "c.csv:loadEnd"}));
}

TEST(TableRegistry, DestroyedTableLeavesTheRegistry) {
    testing_support::ScopedFileRoots roots;
    roots.assets().write("gone.csv", "k\n");
    {
        RecordingTable table;
        table.load("gone.csv");
        EXPECT_EQ(lumen::BaseCsvMgr::getSingleton().find("gone.csv"), &table);
    }
    EXPECT_EQ(lumen::BaseCsvMgr::getSingleton().find("gone.csv"), nullptr);
    lumen::BaseCsvMgr::getSingleton().reload();  // must not touch the dead table
}

// Reload reaches a.csv before b.csv, so the second table dies while its own turn is still to come.
// The walk must notice that and not call into the freed object.
TEST(TableRegistry, TableDestroyedDuringReloadIsNotLoaded) {
    testing_support::ScopedFileRoots roots;
    roots.assets().write("a.csv", "k\n");
    roots.assets().write("b.csv", "k\n");
    RecordingTable first;
    auto second = std::make_unique<RecordingTable>();
    first.load("a.csv");
    second->load("b.csv");
    // Set only after both loads; set earlier, it would already fire during first.load.
    first.inspect = [&](RecordingTable&) { second.reset(); };
    lumen::BaseCsvMgr::getSingleton().reload();
    EXPECT_EQ(first.loads, 2);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(lumen::BaseCsvMgr::getSingleton().find("b.csv"), nullptr);
}

}  // namespace
