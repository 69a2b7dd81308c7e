#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace core {

inline constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

/// The integer that `text` begins with after any white space: a sign, then decimal digits or "0x" and hexadecimal
/// ones. Reading stops at the first other character. A double, so that any run of digits fits.
std::optional<double> parseInteger(std::string_view text);
/// The decimal number that `text` begins with after any white space, whatever the locale.
std::optional<double> parseNumber(std::string_view text);
/// The decimal number that the whole of `text` is, white space around it apart, whatever the locale: "30abc" is
/// none. A text of white space alone is 0, as a number read from a text is in the game API's runtime.
std::optional<double> parseWholeNumber(std::string_view text);
/// The shortest text that reads back as `number`: "3" rather than "3.0"; "NaN", "Infinity" and "-Infinity".
std::string formatNumber(double number);

/// Drops the fraction and wraps modulo 2^32; 0 for what is not finite. Safe for any outside number, unlike a cast.
std::int32_t toInt32(double number);

/// The nearest whole number, a half going towards positive infinity.
inline double roundHalfUp(double number) {
    return std::floor(number + 0.5);
}

}  // namespace core
