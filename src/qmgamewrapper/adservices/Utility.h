#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "core/RandomSource.h"

namespace qmgamewrapper {

struct Utility {
    /// Uniform below `count`, which must not be 0.
    static std::size_t drawIndex(std::size_t count, core::RandomSource& random) {
        return static_cast<std::size_t>(random.next() * static_cast<double>(count));
    }

    /// A random cyclic permutation (Sattolo's variant): of two or more elements none keeps its place.
    template <class T>
    static void shuffleKnuth(std::vector<T>& list, core::RandomSource& random) {
        for (auto count = list.size(); count > 1; --count) {
            std::swap(list[count - 1], list[drawIndex(count - 1, random)]);
        }
    }
};

}  // namespace qmgamewrapper
