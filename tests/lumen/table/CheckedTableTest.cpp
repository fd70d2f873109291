/*
 * Checks the readers that CheckedTable adds to BaseCSV: which value comes back for each kind of
 * cell and which line, if any, is logged for it. A test hangs a lambda on ProbeTable and parses a
 * short text; the lambda runs in onLoadEnd, the only time cells can be read, and stores results
 * for the assertions that follow. Messages are compared as whole lines, so their wording is part
 * of what is fixed here. Most tests use row 1, the first row below the header.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lumen/table/CellNumber.h"
#include "lumen/table/CheckedTable.h"
#include "support/LogCapture.h"

namespace {

// A table that runs a probe inside onLoadEnd, where the readers work.
class ProbeTable : public lumen::CheckedTable {
public:
    // The name given here opens every line the table logs; no file of that name is read.
    ProbeTable() : CheckedTable("probe.csv") {}

    // Must be set before parse, which runs it synchronously; an empty function is skipped.
    std::function<void(ProbeTable&)> probe;

    using lumen::BaseCSV::getInt;
    using lumen::CheckedTable::checkColumns;
    using lumen::CheckedTable::logRow;
    using lumen::CheckedTable::readInt;
    using lumen::CheckedTable::readKey;
    using lumen::CheckedTable::readKeyNumber;
    using lumen::CheckedTable::readNumber;
    using lumen::CheckedTable::readRequired;
    using lumen::CheckedTable::readText;
    using lumen::CheckedTable::requireColumns;

    // Returns after the probe has run, so locals the probe captured by reference hold their
    // results by then.
    void parse(const std::string& text) { reloadFromMem(text.data(), text.size()); }

protected:
    void onLoadEnd() override {
        if (probe) {
            probe(*this);
        }
    }
};

// "k,n" and one data row whose "n" cell is the given one, or absent (a short row).
std::string oneCellText(const std::optional<std::string>& cell) {
    // An empty cell and a missing one differ by the comma: "" gives the row "1," and nullopt gives
    // "1".
    return "k,n\n1" + (cell ? "," + *cell : std::string()) + "\n";
}

// Empty when nothing was logged, else the one line logged.
std::string onlyLine(const testing_support::LogCapture& log) {
    // More than one line fails the test here but does not stop it; the first line is still
    // returned for the caller to compare.
    EXPECT_LE(log.lines().size(), 1u) << log.text();
    return log.lines().empty() ? std::string() : log.lines().front();
}

struct NumberCase {
    const char* name;
    std::optional<std::string> cell;
    // What readNumber returns: false when the cell holds no number, though value is then still
    // set, to 0.
    bool read;
    int value;
    const char* logged;  // the whole line, "" for none
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name;
}

class CellNumbers : public testing::TestWithParam<NumberCase> {};

// Reads the same cell through readNumber, readInt, getInt and readCellNumber and expects one value
// from all four. Only the answer and the log line of readNumber are compared with the case.
TEST_P(CellNumbers, OneRuleForEveryReaderAndAReasonForWhatIsNotPlain) {
    const NumberCase& c = GetParam();
    ProbeTable table;
    bool read = false;
    // Starts at -1 so that an expected 0 proves the reader wrote it, also when it returned false.
    int value = -1;
    std::string logged;
    int quietValue = -1;
    int silentValue = -1;
    table.probe = [&](ProbeTable& t) {
        {
            // Lives in its own block so that it holds only the line of readNumber and is gone
            // before the next capture starts.
            testing_support::LogCapture log;
            read = t.readNumber("n", 1, &value);
            logged = onlyLine(log);
        }
        // Keeps whatever the next two readers log out of the comparison.
        testing_support::LogCapture ignored;
        quietValue = t.readInt("n", 1);
        silentValue = t.getInt("n", 1);
    };
    table.parse(oneCellText(c.cell));
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(quietValue, c.value);
    EXPECT_EQ(silentValue, c.value);  // the unlogged reader agrees
    EXPECT_EQ(logged, c.logged);
    // readCellNumber takes the text itself, so a missing cell has nothing to pass.
    if (c.cell) {
        EXPECT_EQ(lumen::readCellNumber(c.cell->c_str()).value, c.value);
    }
}

// Digits are read up to the first byte that does not fit, and leftovers earn a line: "1e3" reads
// as 1 and "2.5" as 2. A leading blank is plain but a trailing one is not. 2147483647 is still
// silent, while 2147483648 is clamped to the same value with a line. An empty cell gives 0 without
// a line; only a missing cell is reported.
INSTANTIATE_TEST_SUITE_P(
    Table, CellNumbers,
    testing::Values(
        NumberCase{"Plain", "42", true, 42, ""}, NumberCase{"Negative", "-7", true, -7, ""},
        NumberCase{"PlusSign", "+5", true, 5, ""}, NumberCase{"LeadingBlank", " 42", true, 42, ""},
        NumberCase{"Largest", "2147483647", true, INT_MAX, ""},
        NumberCase{"Smallest", "-2147483648", true, INT_MIN, ""},
        NumberCase{"TrailingBytes", "12abc", true, 12, "probe.csv: row 1 \"n\" is not a plain number; read as 12"},
        NumberCase{"TrailingBlank", "42 ", true, 42, "probe.csv: row 1 \"n\" is not a plain number; read as 42"},
        NumberCase{"Exponent", "1e3", true, 1, "probe.csv: row 1 \"n\" is not a plain number; read as 1"},
        NumberCase{"Decimal", "2.5", true, 2, "probe.csv: row 1 \"n\" is not a plain number; read as 2"},
        NumberCase{"ClampedUp", "2147483648", true, INT_MAX,
                   "probe.csv: row 1 \"n\" is not a plain number; read as 2147483647"},
        NumberCase{"ClampedDown", "-99999999999", true, INT_MIN,
                   "probe.csv: row 1 \"n\" is not a plain number; read as -2147483648"},
        NumberCase{"PastSixtyFourBits", "99999999999999999999999", true, INT_MAX,
                   "probe.csv: row 1 \"n\" is not a plain number; read as 2147483647"},
        NumberCase{"Word", "abc", false, 0, "probe.csv: row 1 \"n\" is not a number; read as 0"},
        NumberCase{"SignAlone", "-", false, 0, "probe.csv: row 1 \"n\" is not a number; read as 0"},
        NumberCase{"Empty", "", false, 0, ""},
        NumberCase{"MissingCell", std::nullopt, false, 0, "probe.csv: row 1 has no cell \"n\"; read as 0"}),
    [](const testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

// A missing column is reported by checkColumns, once for the table. Here the cell readers stay
// silent, or a large table would log the same fault for every row.
TEST(CheckedTable, AMissingColumnReadsAsDefaultsWithoutALinePerCell) {
    ProbeTable table;
    int value = -1;
    std::string text = "x";
    testing_support::LogCapture log;
    table.probe = [&](ProbeTable& t) {
        EXPECT_FALSE(t.readNumber("none", 1, &value));
        text = t.readText("none", 1);
    };
    table.parse("k\n1\n");
    EXPECT_EQ(value, 0);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(log.lines().empty()) << log.text();
}

struct KeyCase {
    const char* name;
    std::optional<std::string> cell;
    const char* text;  // what readKey gives; null when it skips the row
    bool numbered;     // what readKeyNumber gives
    int number;
    const char* textLogged;  // the whole line, "" for none
    const char* numberLogged;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class RowKeys : public testing::TestWithParam<KeyCase> {};

// Runs both key readers on one cell, each with its own capture. Where a row is skipped, the number
// must come back as 0 and not keep its earlier -1.
TEST_P(RowKeys, ARowWithoutItsKeyIsSkippedWithOneLine) {
    const KeyCase& c = GetParam();
    ProbeTable table;
    std::optional<std::string> text;
    std::string textLogged;
    bool numbered = false;
    int number = -1;
    std::string numberLogged;
    table.probe = [&](ProbeTable& t) {
        {
            testing_support::LogCapture log;
            const char* const key = t.readKey("n", 1, "unit id");
            // Copied at once, because the pointer leads into cells that are gone after the parse.
            text = key ? std::optional<std::string>(key) : std::nullopt;
            textLogged = onlyLine(log);
        }
        testing_support::LogCapture log;
        numbered = t.readKeyNumber("n", 1, &number, "unit id");
        numberLogged = onlyLine(log);
    };
    table.parse(oneCellText(c.cell));
    EXPECT_EQ(text, c.text ? std::optional<std::string>(c.text) : std::nullopt);
    EXPECT_EQ(textLogged, c.textLogged);
    EXPECT_EQ(numbered, c.numbered);
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(numberLogged, c.numberLogged);
}

// The whole line for a skipped row, the same from both readers; "unit id" is the label the test
// passes in.
const char* const kSkipped = "probe.csv: row 1 has no unit id; skipped";

// A text key needs only to be non-empty, a numeric key must start with a number. So "abc" passes
// readKey and is skipped by readKeyNumber, while "12x" is accepted as 12 with a line about its
// leftover bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, RowKeys,
    testing::Values(KeyCase{"Number", "10101", "10101", true, 10101, "", ""},
                    KeyCase{"NumberWithTrailingBytes", "12x", "12x", true, 12, "",
                            "probe.csv: row 1 \"n\" is not a plain number; read as 12"},
                    KeyCase{"Word", "abc", "abc", false, 0, "", kSkipped},
                    KeyCase{"Empty", "", nullptr, false, 0, kSkipped, kSkipped},
                    KeyCase{"MissingCell", std::nullopt, nullptr, false, 0, kSkipped, kSkipped}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Differs from readKey in one case: "" is handed back without a line, where readKey would skip the
// row.
TEST(CheckedTable, ARequiredCellMayBeEmptyButNotMissing) {
    struct Case {
        std::optional<std::string> cell;
        std::optional<std::string> read;
        const char* logged;
    };
    const Case cases[] = {
        {"sheet.png", "sheet.png", ""},
        {"", "", ""},
        {std::nullopt, std::nullopt, "probe.csv: row 1 has no image file; skipped"},
    };
    for (const Case& c : cases) {
        ProbeTable table;
        std::optional<std::string> read;
        std::string logged;
        table.probe = [&](ProbeTable& t) {
            testing_support::LogCapture log;
            const char* const cell = t.readRequired("n", 1, "image file");
            read = cell ? std::optional<std::string>(cell) : std::nullopt;
            logged = onlyLine(log);
        };
        table.parse(oneCellText(c.cell));
        EXPECT_EQ(read, c.read) << c.cell.value_or("(missing)");
        EXPECT_EQ(logged, c.logged) << c.cell.value_or("(missing)");
    }
}

// Without a third argument the line uses the column name, "no n" in place of "no unit id".
TEST(CheckedTable, TheKeyLineNamesTheColumnUnlessTheTableNamesTheKey) {
    ProbeTable table;
    testing_support::LogCapture log;
    table.probe = [](ProbeTable& t) { EXPECT_EQ(t.readKey("n", 1), nullptr); };
    table.parse("k,n\n1,\n");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"probe.csv: row 1 has no n; skipped"});
}

// Both checks go on past the first missing name, so "x" and "y" get a line each, and the two data
// rows do not repeat them. The endings differ: checkColumns says the cells read as 0 or empty,
// requireColumns that the table is refused.
TEST(CheckedTable, MissingColumnsAreLoggedOnceEach) {
    ProbeTable table;
    testing_support::LogCapture log;
    table.probe = [](ProbeTable& t) {
        EXPECT_TRUE(t.checkColumns({"a", "b"}));
        EXPECT_FALSE(t.checkColumns({"a", "x", "y"}));
        const std::array<const char*, 2> listed = {"b", "z"};
        EXPECT_FALSE(t.requireColumns(listed));
        EXPECT_TRUE(t.requireColumns({"a"}));
    };
    table.parse("a,b\n1,2\n3,4\n");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"probe.csv: no column \"x\"; its cells read as 0 or empty",
                                                     "probe.csv: no column \"y\"; its cells read as 0 or empty",
                                                     "probe.csv: no column \"z\"; table refused"}));
}

// A text without any row makes both checks fail silently. A header alone is enough for them to
// pass, even with no data rows.
TEST(CheckedTable, AnEmptyTextHasNoHeaderToComplainAbout) {
    ProbeTable table;
    testing_support::LogCapture log;
    bool checked = true;
    bool required = true;
    bool headerOnly = false;
    table.probe = [&](ProbeTable& t) {
        // The probe runs for both parses; height 0 marks the empty text, height 1 the one with
        // only a header.
        if (t.getHeight() == 0) {
            checked = t.checkColumns({"a"});
            required = t.requireColumns({"a"});
        } else {
            headerOnly = t.checkColumns({"a"});
        }
    };
    table.parse("");
    EXPECT_FALSE(checked);
    EXPECT_FALSE(required);
    EXPECT_TRUE(log.lines().empty()) << log.text();
    table.parse("a\n");
    EXPECT_TRUE(headerOnly);
}

// logRow needs no parsed table, only the name. The 5000-byte text must be cut so that the whole
// line stays under 300 bytes.
TEST(CheckedTable, RowLinesNameTheFileAndStayBounded) {
    ProbeTable table;
    EXPECT_EQ(table.fileName(), "probe.csv");
    testing_support::LogCapture log;
    const std::string longName(5000, 'x');
    table.logRow(3, "repeats unit %d; the first row stays", 10101);
    table.logRow(4, "names %s", longName.c_str());
    // Stops the test here if a line is missing, since the next checks index into the list.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "probe.csv: row 3 repeats unit 10101; the first row stays");
    // Searching backwards from position 0 can match only there, so this tests how the line starts.
    EXPECT_EQ(log.lines()[1].rfind("probe.csv: row 4 names xxx", 0), 0u);
    EXPECT_LT(log.lines()[1].size(), 300u);
}

}  // namespace
