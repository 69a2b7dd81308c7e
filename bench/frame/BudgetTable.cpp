/*
 * Prints the table of figures as Google Benchmark reports them: the heading first, a row for each
 * run as it comes, and the totals at the end. The rows keep the three counts that the totals show.
 */
#include "bench/frame/BudgetTable.h"

#include <ostream>

#include <fmt/core.h>

namespace bench {
namespace {

constexpr int NAME_WIDTH = 72;

}  // namespace

bool BudgetTable::ReportContext(const Context& /*context*/) {
    GetOutputStream() << fmt::format("{:{}} {:>9} {:>9}\n", "Figure", NAME_WIDTH, "Measured", "Budget");
    return true;
}

void BudgetTable::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // Aggregates such as a mean over repetitions are left out, or they would be counted as
        // further figures.
        if (run.run_type == Run::RT_Iteration) {
            printRow(run);
        }
    }
    GetOutputStream().flush();
}

void BudgetTable::Finalize() {
    GetOutputStream() << fmt::format("\n{} within budget, {} over, {} failed\n", _within, _over, _failures);
}

void BudgetTable::printRow(const Run& run) {
    auto& out = GetOutputStream();
    out << fmt::format("{:{}} ", run.run_name.function_name, NAME_WIDTH);
    // A failed run leaves before its counters are read, and counts as neither within nor over.
    if (run.error_occurred) {
        ++_failures;
        out << "FAILED: " << run.error_message << '\n';
        return;
    }
    const double budget = run.counters.at(BUDGET);
    const double value = run.counters.contains(VALUE) ? run.counters.at(VALUE).value : run.GetAdjustedCPUTime();
    // A value equal to its budget is within: 16 against 16 passes.
    const bool within = value <= budget;
    ++(within ? _within : _over);
    out << fmt::format("{:9.3f} {:9.3f} {}{}\n", value, budget, run.report_label, within ? "" : "  OVER");
}

}  // namespace bench
