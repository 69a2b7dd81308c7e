/*
 * Splits a link into protocol and rest and joins them again, so that a parsed link prints as the
 * same text.
 */
#include "qmgamewrapper/stores/SimpleURL.h"

namespace qmgamewrapper {

namespace {

constexpr std::string_view SEPARATOR = "://";

}  // namespace

SimpleURL SimpleURL::parseString(std::string_view link) {
    const auto at = link.find(SEPARATOR);
    if (at == std::string_view::npos) {
        return {std::nullopt, std::string(link)};
    }
    // Only the first separator splits; a later one stays in the rest.
    return {std::string(link.substr(0, at)), std::string(link.substr(at + SEPARATOR.size()))};
}

std::string SimpleURL::toString() const {
    return protocol ? *protocol + std::string(SEPARATOR) + rest : rest;
}

}  // namespace qmgamewrapper
