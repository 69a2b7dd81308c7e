#include "jigsaw/state/Random.h"

#include "core/Numbers.h"

namespace jigsaw {
namespace {

constexpr std::uint64_t MULTIPLIER = 16807;
constexpr std::uint32_t MODULUS = 2147483647;
/// Gives the two bounds of a range almost the same chance as the numbers between them.
constexpr double ALMOST_HALF = 0.4999;

}  // namespace

std::uint32_t Random::nextInt() {
    _seed = static_cast<std::uint32_t>(_seed * MULTIPLIER % MODULUS);
    return _seed;
}

double Random::nextDouble() {
    return static_cast<double>(nextInt()) / MODULUS;
}

std::uint32_t Random::nextIntRange(double min, double max) {
    const double value = nextDoubleRange(min - ALMOST_HALF, max + ALMOST_HALF);
    return static_cast<std::uint32_t>(core::toInt32(core::roundHalfUp(value)));
}

double Random::nextDoubleRange(double min, double max) {
    return min + (max - min) * nextDouble();
}

}  // namespace jigsaw
