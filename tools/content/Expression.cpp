/*
 * Copies a text while replacing its braced parts by variables or by worked-out arithmetic. The
 * evaluator is a recursive descent parser: sums are made of products, products of factors, and a
 * bracketed factor starts a new sum, which gives the usual precedence. Its methods share one
 * position that only moves forward, so the order in which they are called is the order of reading.
 * Whatever cannot be read ends in an exception that quotes the expression.
 */
#include "content/Expression.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include <fmt/core.h>

#include "core/Numbers.h"

namespace content {
namespace {

constexpr double RADIANS_PER_DEGREE = std::numbers::pi / 180;

// Keeps the fraction of a large multiple of a sine, so close seeds scatter while equal seeds
// agree. Subtracting the floor keeps it from going negative: -2.25 gives 0.75.
double noise(double seed) {
    const double scattered = std::sin(seed * 12.9898 + 78.233) * 43758.5453;
    return scattered - std::floor(scattered);
}

struct Function {
    std::string_view name;
    double (*apply)(double);
};

constexpr std::array<Function, 5> FUNCTIONS{{
    {"abs", [](double x) { return std::abs(x); }},
    {"floor", [](double x) { return std::floor(x); }},
    {"sin", [](double degrees) { return std::sin(degrees * RADIANS_PER_DEGREE); }},
    {"cos", [](double degrees) { return std::cos(degrees * RADIANS_PER_DEGREE); }},
    {"noise", noise},
}};

class Evaluator {
public:
    // The text is copied without its whitespace, but the table is held by reference and must
    // outlive the evaluator.
    Evaluator(std::string_view text, const core::TextTable& variables)
        : _text(core::removeWhitespace(text)), _variables(variables) {}

    // Text left over, as in "2)", is an error, and so is a result that is not finite, as from
    // "1/0".
    double evaluate() {
        const double value = sum();
        if (_position != _text.size() || !std::isfinite(value)) {
            fail();
        }
        return value;
    }

private:
    // The loop groups from the left, so 7-2-1 is (7-2)-1 = 4. The zero that take returns for other
    // characters ends it.
    double sum() {
        double value = product();
        while (const char sign = take("+-")) {
            value += sign == '+' ? product() : -product();
        }
        return value;
    }

    double product() {
        double value = factor();
        while (const char operation = take("*/%")) {
            const double operand = factor();
            if (operation == '%') {
                // The remainder takes the sign of the left operand: -7%4 is -3.
                value = std::fmod(value, operand);
            } else {
                value = operation == '*' ? value * operand : value / operand;
            }
        }
        return value;
    }

    // A minus binds to the factor after it and may be repeated. A word before an opening bracket
    // names a function; with no word the bracket only groups.
    double factor() {
        if (take("-") != 0) {
            return -factor();
        }
        const std::string word = takeWord();
        if (take("(") == 0) {
            return valueOf(word);
        }
        const double inner = sum();
        if (take(")") == 0) {
            fail();
        }
        return word.empty() ? inner : call(word, inner);
    }

    // A variable's text is parsed as a number and not evaluated as a further expression.
    [[nodiscard]] double valueOf(const std::string& word) const {
        const auto variable = _variables.find(word);
        const auto number = core::parseNumber(variable == _variables.end() ? word : variable->second);
        if (!number) {
            fail();
        }
        return *number;
    }

    [[nodiscard]] double call(std::string_view name, double argument) const {
        const auto* function = std::ranges::find(FUNCTIONS, name, &Function::name);
        if (function == FUNCTIONS.end()) {
            fail();
        }
        return function->apply(argument);
    }

    /// The next character when it is one of `choices`, else 0.
    char take(std::string_view choices) {
        const bool found = _position < _text.size() && choices.find(_text[_position]) != std::string_view::npos;
        return found ? _text[_position++] : '\0';
    }

    std::string takeWord() {
        const std::size_t start = _position;
        // At the end of the text the index equals its size, where std::string yields a null
        // character, so the loop stops without a bounds check.
        while (std::isalnum(static_cast<unsigned char>(_text[_position])) != 0 || _text[_position] == '.') {
            ++_position;
        }
        return _text.substr(start, _position - start);
    }

    [[noreturn]] void fail() const { throw std::runtime_error(fmt::format("Cannot work out {{{}}}", _text)); }

    std::string _text;
    const core::TextTable& _variables;
    std::size_t _position = 0;
};

std::string textOf(std::string_view expression, const core::TextTable& variables) {
    // An exact variable name returns its text untouched, so it need not be a number.
    if (const auto variable = variables.find(expression); variable != variables.end()) {
        return variable->second;
    }
    constexpr double STEPS_PER_UNIT = 10000;
    const double value = Evaluator(expression, variables).evaluate();
    // Rounds to four decimals: 1/3 is scaled to 3333.33, rounded to 3333 and written as 0.3333.
    return core::formatNumber(core::roundHalfUp(value * STEPS_PER_UNIT) / STEPS_PER_UNIT);
}

}  // namespace

std::string interpolate(std::string_view text, const core::TextTable& variables) {
    std::string result;
    // The handled part is cut from the front on each turn, so braces inside a variable's text are
    // not expanded again.
    for (auto open = text.find('{'); open != std::string_view::npos; open = text.find('{')) {
        const auto close = text.find('}', open);
        if (close == std::string_view::npos) {
            throw std::runtime_error(fmt::format("No closing brace in \"{}\"", text));
        }
        result += text.substr(0, open);
        result += textOf(text.substr(open + 1, close - open - 1), variables);
        text.remove_prefix(close + 1);
    }
    return result.append(text);
}

}  // namespace content
