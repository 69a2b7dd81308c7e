#include "core/RandomSource.h"

#include <random>

namespace core {

RandomSource::RandomSource() {
    std::random_device device;
    _state = std::uniform_int_distribution<std::uint64_t>()(device);
}

// SplitMix64: one word of state, and the same sequence for a seed with every standard library.
double RandomSource::next() {
    _state += 0x9E3779B97F4A7C15U;
    std::uint64_t bits = _state;
    bits = (bits ^ (bits >> 30U)) * 0xBF58476D1CE4E5B9U;
    bits = (bits ^ (bits >> 27U)) * 0x94D049BB133111EBU;
    bits ^= bits >> 31U;
    return static_cast<double>(bits >> 11U) * 0x1p-53;
}

}  // namespace core
