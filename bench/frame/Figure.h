#pragma once

#include <chrono>
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

namespace bench {

using Milliseconds = std::chrono::duration<double, std::milli>;

/// A row of the table that `make bench` prints. Defining one at namespace scope, in any file of bench/, adds it:
///
///     const Figure REBUILD("Rebuild a batch", 0.2ms, rebuild);
///     const Figure MEMORY("Resident memory", 185, "MiB", measureMemory);
///
/// Either function may throw, which fails the figure.
class Figure {
public:
    /// The time of one pass of `for (auto pass : state)`: the CPU time of the whole process, so that other work on the
    /// machine does not count. Set-up inside the loop goes between `state.PauseTiming()` and `state.ResumeTiming()`.
    Figure(const std::string& name, Milliseconds budget, std::function<void(benchmark::State& state)> loop);
    /// Any other number of which less is better; `measure` runs once.
    Figure(const std::string& name, double budget, const std::string& unit, std::function<double()> measure);
};

}  // namespace bench
