/*
 * Compares a text's size with its kind's limit; a text of exactly the limit still fits.
 */
#include "core/TextKind.h"

#include <fmt/core.h>

namespace core {

std::optional<std::string> oversizeOf(std::string_view text, const TextKind& kind) {
    if (text.size() <= kind.maxBytes) {
        return std::nullopt;
    }
    return fmt::format("the {} holds more than {} bytes", kind.name, kind.maxBytes);
}

}  // namespace core
