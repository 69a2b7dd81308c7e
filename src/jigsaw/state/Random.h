#pragma once

#include <cstdint>

namespace jigsaw {

/// The reproducible generator (Park and Miller's minimal standard) behind a cut and the order of its tray. A saved
/// game holds only the seed, so neither the sequence nor the order of the draws may ever change.
class Random {
public:
    explicit Random(std::uint32_t value = 1, std::int32_t offset = 0) { seed(value, offset); }

    void seed(std::uint32_t value, std::int32_t offset = 0) { _seed = value + static_cast<std::uint32_t>(offset); }

    /// Each of these advances the state once.
    std::uint32_t nextInt();
    /// In [0, 1).
    double nextDouble();
    /// Both bounds can come out; a negative result wraps.
    std::uint32_t nextIntRange(double min, double max);
    double nextDoubleRange(double min, double max);

private:
    std::uint32_t _seed = 1;
};

}  // namespace jigsaw
