#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

using TextTable = std::map<std::string, std::string, std::less<>>;
/// Names and values whose order matters, such as a query's.
using TextPairs = std::vector<std::pair<std::string, std::string>>;

inline bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string_view trim(std::string_view text);
std::string removeWhitespace(std::string_view text);
/// ASCII letters only.
std::string toLower(std::string_view text);
/// Puts the replacement character in place of each NUL and each byte that belongs to no well-formed character.
std::string toValidUtf8(std::string_view text);

/// Keeps empty fields, so there is always one more field than there are separators.
std::vector<std::string> split(std::string_view text, char separator);
/// The runs of characters between white space.
std::vector<std::string> splitWords(std::string_view text);
std::string join(const std::vector<std::string>& parts, std::string_view separator);

std::string replaceFirst(std::string_view text, std::string_view from, std::string_view to);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

/// Escapes every byte but letters, digits and - _ . ! ~ * ' ( ).
std::string percentEncode(std::string_view text);
/// "name=value&name=value", names and values percent-encoded.
std::string encodeQuery(const TextPairs& pairs);

}  // namespace core
