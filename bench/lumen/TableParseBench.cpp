// Parsing a configuration table: one copy of the text cut in place and one
// allocation of cell pointers, so the cost grows with the bytes, not with
// the number of cells a derived table reads.
#include <benchmark/benchmark.h>

#include <string>

#include "lumen/table/BaseCSV.h"

namespace {

// Reads every cell as a number, as the game's tables do in onLoadEnd.
class SummingTable : public lumen::BaseCSV {
public:
    long long sum = 0;

protected:
    void onLoadEnd() override {
        for (int row = 1; row < getHeight(); ++row) {
            for (int column = 0; column < getWidth(); ++column) {
                sum += getInt(column, row);
            }
        }
    }
};

std::string tableText(int rows, int columns) {
    std::string text;
    for (int column = 0; column < columns; ++column) {
        text += (column ? ",col" : "col") + std::to_string(column);
    }
    text += "\r\n";
    for (int row = 1; row <= rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            text += (column ? "," : "") + std::to_string(row * 31 + column);
        }
        text += "\r\n";
    }
    return text;
}

void parseTable(benchmark::State& state) {
    const std::string text = tableText(static_cast<int>(state.range(0)), 40);
    for (auto _ : state) {
        SummingTable table;
        table.reloadFromMem(text.data(), text.size());
        benchmark::DoNotOptimize(table.sum);
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(parseTable)->Range(64, 4096)->Complexity(benchmark::oN);

}  // namespace
