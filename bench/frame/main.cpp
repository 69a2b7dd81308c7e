/*
 * Runs the chosen benchmarks into a budget table; running none at all counts as a failure too.
 */
#include "bench/frame/BudgetTable.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    bench::BudgetTable table;
    const bool ranAny = benchmark::RunSpecifiedBenchmarks(&table) > 0;
    benchmark::Shutdown();
    return ranAny && !table.failed() ? 0 : 1;
}
