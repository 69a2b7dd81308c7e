#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qmgamewrapper {

/// A link split at its first "://". Without one it has no protocol, and the rest is the whole link.
struct SimpleURL {
    static SimpleURL parseString(std::string_view link);
    [[nodiscard]] std::string toString() const;

    std::optional<std::string> protocol;
    std::string rest;
};

}  // namespace qmgamewrapper
