#pragma once

#include <cstdint>

namespace core {

/// Uniform chance for whatever need not be reproduced. Tests seed it, or derive from it to script the draws.
class RandomSource {
public:
    /// Seeded by the operating system.
    RandomSource();
    explicit RandomSource(std::uint64_t seed) : _state(seed) {}
    virtual ~RandomSource() = default;

    /// A number in [0, 1).
    virtual double next();

private:
    std::uint64_t _state;
};

}  // namespace core
