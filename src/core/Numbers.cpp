/*
 * Converts between text and doubles whatever the locale, and wraps doubles into 32 bits. The
 * parsers split off the sign first and give `from_chars` the magnitude alone, so they must
 * themselves turn away a second minus and words such as "inf", which it would accept. A magnitude
 * out of range becomes 0 or infinity rather than a failure.
 */
#include "core/Numbers.h"

#include <charconv>

#include <fmt/core.h>

#include "core/Text.h"

namespace core {
namespace {

/// Takes white space and a sign off the front of `text` and gives the sign.
double takeSign(std::string_view& text) {
    text = trim(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    return negative ? -1 : 1;
}

std::optional<double> parseMagnitude(std::string_view digits, std::chars_format format, double sign) {
    double magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, format);
    if (error == std::errc::invalid_argument) {
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range) {
        // The sign is already gone, so a minus among the characters read belongs to the exponent:
        // "1e-400" gives 0 and "1e400" infinity.
        const bool tiny = contains(digits.substr(0, static_cast<std::size_t>(end - digits.data())), "-");
        magnitude = tiny ? 0 : std::numeric_limits<double>::infinity();
    }
    return sign * magnitude;
}

std::string_view leadingRun(std::string_view text, std::string_view characters) {
    return text.substr(0, text.find_first_not_of(characters));
}

}  // namespace

std::optional<double> parseInteger(std::string_view text) {
    const double sign = takeSign(text);
    if (text.starts_with("0x") || text.starts_with("0X")) {
        // Only the run of digits is passed on, as the hex format would also read a fraction or a
        // "p" exponent. "0x" without a digit after it gives no number.
        return parseMagnitude(leadingRun(text.substr(2), "0123456789abcdefABCDEF"), std::chars_format::hex, sign);
    }
    return parseMagnitude(leadingRun(text, "0123456789"), std::chars_format::fixed, sign);
}

std::optional<double> parseNumber(std::string_view text) {
    const double sign = takeSign(text);
    if (text.starts_with("Infinity")) {
        return sign * std::numeric_limits<double>::infinity();
    }
    if (leadingRun(text, "0123456789.").empty()) {
        return std::nullopt;
    }
    return parseMagnitude(text, std::chars_format::general, sign);
}

std::optional<double> parseWholeNumber(std::string_view text) {
    text = trim(text);
    if (text.empty()) {
        return 0;
    }
    // Blank text has already returned 0, so text that is empty after this was a lone sign, which
    // is refused below.
    const double sign = takeSign(text);
    if (text == "Infinity") {
        return sign * std::numeric_limits<double>::infinity();
    }
    // No second sign, and nothing that `from_chars` reads but the runtime does not, such as "inf" or "nan".
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos || text.front() == '+' ||
        text.front() == '-') {
        return std::nullopt;
    }
    double magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // "1.2.3" and "1e" hold only permitted characters, yet reading stops before their end.
    if (error == std::errc::invalid_argument || end != text.data() + text.size()) {
        return std::nullopt;
    }
    // Out of range, it is read as the leading number is: 0 or infinite.
    return error == std::errc::result_out_of_range ? sign * parseNumber(text).value_or(0) : sign * magnitude;
}

std::string formatNumber(double number) {
    if (std::isnan(number)) {
        return "NaN";
    }
    if (std::isinf(number)) {
        return number > 0 ? "Infinity" : "-Infinity";
    }
    // Negative zero equals 0 as well, and so loses its sign here.
    return number == 0 ? "0" : fmt::format("{}", number);
}

std::int32_t toInt32(double number) {
    if (!std::isfinite(number)) {
        return 0;
    }
    // `fmod` brings the value within the range of 64 bits, and the narrowing then wraps it:
    // 4294967295 becomes -1, and -1.5 also becomes -1.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(std::fmod(number, 0x1p32)));
}

}  // namespace core
