#pragma once

#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

/// Prints each figure beside its budget. A benchmark's label is its unit.
class BudgetTable final : public benchmark::BenchmarkReporter {
public:
    /// The counters that it reads. Without a value, the figure is the benchmark's CPU time.
    static constexpr const char* BUDGET = "budget";
    static constexpr const char* VALUE = "value";

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    /// Some figure could not be measured. One that is over its budget is only marked, since machines differ.
    [[nodiscard]] bool failed() const { return _failures > 0; }

private:
    void printRow(const Run& run);

    int _within = 0;
    int _over = 0;
    int _failures = 0;
};

}  // namespace bench
