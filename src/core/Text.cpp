/*
 * Works on text byte by byte, with ASCII rules that ignore the locale. The scanning functions
 * shrink a view over the caller's text and copy out only the pieces they keep. `trim` returns a
 * view into the caller's text, which must outlive that view; the others that yield text return
 * strings of their own. `encodeQuery` runs `percentEncode` on each name and value and `join` over
 * the results.
 */
#include "core/Text.h"

#include <algorithm>
#include <array>
#include <bit>

#include <fmt/core.h>

namespace core {
namespace {

constexpr std::string_view WHITESPACE = " \t\n\r\f\v";
constexpr auto NOT_FOUND = std::string_view::npos;

bool isUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-_.!~*'()").find(c) != NOT_FOUND;
}

/// The length of the well-formed character that `text` begins with, or 0.
std::size_t characterLength(std::string_view text) {
    // Indexed by length: the least code that needs that many bytes. It rejects overlong forms,
    // such as C0 80 for 0, and the 1 rejects NUL.
    constexpr std::array<char32_t, 5> SMALLEST_OF_LENGTH = {0, 1, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(text.front());
    const auto ones = static_cast<std::size_t>(std::countl_one(lead));
    const auto length = std::max<std::size_t>(ones, 1);
    if (ones == 1 || length >= SMALLEST_OF_LENGTH.size() || length > text.size()) {
        return 0;
    }
    // For the euro sign, E2 82 AC, the lead byte leaves 2, the next makes 0x82 and the last
    // 0x20AC, which is at least 0x800, so the length 3 stands.
    char32_t code = lead & (0x7FU >> ones);
    for (const unsigned char byte : text.substr(1, length - 1)) {
        if (std::countl_one(byte) != 1) {
            return 0;
        }
        code = (code << 6U) | (byte & 0x3FU);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code >= SMALLEST_OF_LENGTH.at(length) && code <= 0x10FFFF && !surrogate ? length : 0;
}

}  // namespace

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(WHITESPACE);
    // For blank text `first` is `npos`, which `substr` would reject with an exception.
    return first == NOT_FOUND ? text.substr(0, 0) : text.substr(first, text.find_last_not_of(WHITESPACE) - first + 1);
}

std::string removeWhitespace(std::string_view text) {
    std::string result(text);
    std::erase_if(result, [](char c) { return WHITESPACE.find(c) != NOT_FOUND; });
    return result;
}

std::string toLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return result;
}

std::string toValidUtf8(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        const auto length = characterLength(text);
        result += length > 0 ? text.substr(0, length) : "\uFFFD";
        // A bad byte is skipped alone, so that reading resumes at the very next one: E2 82 41
        // gives two replacement characters and then A.
        text.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return result;
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> fields;
    for (auto end = text.find(separator); end != NOT_FOUND; end = text.find(separator)) {
        fields.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    fields.emplace_back(text);
    return fields;
}

std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    // The trimmed text begins with the word just added, so dropping that word's size moves past
    // it.
    for (text = trim(text); !text.empty(); text = trim(text.substr(words.back().size()))) {
        words.emplace_back(text.substr(0, text.find_first_of(WHITESPACE)));
    }
    return words;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string result;
    for (const auto& part : parts) {
        // Compared by address, since a later part may hold the same text as the first.
        if (&part != &parts.front()) {
            result += separator;
        }
        result += part;
    }
    return result;
}

std::string replaceFirst(std::string_view text, std::string_view from, std::string_view to) {
    std::string result(text);
    if (const auto at = result.find(from); at != NOT_FOUND) {
        result.replace(at, from.size(), to);
    }
    return result;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // The text put in is not searched again, so replacing "a" with "aa" in "aaa" ends, with six
    // letters. An empty `from` would be found at 0 for ever, hence the test.
    for (auto at = text.find(from); at != NOT_FOUND && !from.empty(); at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string percentEncode(std::string_view text) {
    std::string result;
    for (const char c : text) {
        // The cast keeps bytes from 0x80 up positive where `char` is signed: the bytes C3 A9 give
        // "%C3%A9".
        result += isUnreserved(c) ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return result;
}

std::string encodeQuery(const TextPairs& pairs) {
    std::vector<std::string> fields;
    for (const auto& [name, value] : pairs) {
        fields.push_back(percentEncode(name) + "=" + percentEncode(value));
    }
    return join(fields, "&");
}

}  // namespace core
