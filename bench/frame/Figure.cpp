/*
 * Registers a benchmark for each figure as it is constructed, so a constant at namespace scope is
 * enough to enter one. Both constructors share a wrapper that sets the budget and unit before the
 * body runs, and turns a standard exception into a failed row, so that the other figures still
 * run.
 */
#include "bench/frame/Figure.h"

#include <exception>

#include "bench/frame/BudgetTable.h"

namespace bench {
namespace {

using Body = std::function<void(benchmark::State&)>;

benchmark::internal::Benchmark* enter(const std::string& name, double budget, const std::string& unit, Body body) {
    return benchmark::RegisterBenchmark(name.c_str(), [=, body = std::move(body)](benchmark::State& state) {
        state.counters[BudgetTable::BUDGET] = budget;
        state.SetLabel(unit);
        try {
            body(state);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
        }
    });
}

}  // namespace

Figure::Figure(const std::string& name, Milliseconds budget, Body loop) {
    enter(name, budget.count(), "ms", std::move(loop))->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
}

Figure::Figure(const std::string& name, double budget, const std::string& unit, std::function<double()> measure) {
    enter(name, budget, unit, [measure = std::move(measure)](benchmark::State& state) {
        while (state.KeepRunning()) {
            // The single iteration set below means that a measurement lasting many seconds is
            // taken once.
            state.counters[BudgetTable::VALUE] = measure();
        }
    })->Iterations(1);
}

}  // namespace bench
