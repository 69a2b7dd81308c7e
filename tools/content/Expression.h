#pragma once

#include <string>
#include <string_view>

#include "core/Text.h"

namespace content {

/// Replaces each "{name}" by that variable's text and each other "{...}" by the value of the arithmetic in it:
/// numbers, variables, + - * / %, brackets and the functions abs, floor, sin, cos (of degrees) and noise (a fixed
/// number from 0 to 1 for each argument). Throws `std::runtime_error` for anything else.
std::string interpolate(std::string_view text, const core::TextTable& variables);

}  // namespace content
