#pragma once

#include <span>
#include <stdexcept>
#include <string_view>

#include "core/Bytes.h"

namespace fuzz {

/// Feeds one input to the code under test. A crash, a sanitizer's report, a hang and an exception that escapes are
/// all findings.
struct Target {
    std::string_view name;
    void (*run)(core::ByteView input);
};

/// One for each source in fuzz/.
std::span<const Target> targets();

/// Makes it a finding when a promise of the code under test does not hold.
inline void require(bool condition, const char* promise) {
    if (!condition) {
        throw std::logic_error(promise);
    }
}

}  // namespace fuzz
