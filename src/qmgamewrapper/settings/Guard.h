#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "qmgamewrapper/settings/DebugLog.h"

namespace qmgamewrapper {

/// Runs a step that may fail without harm to its caller. Gives the failure's message, or nothing on success.
template <class Step>
std::optional<std::string> failureOf(Step&& step) {
    try {
        step();
        return std::nullopt;
    } catch (const std::exception& error) {
        return error.what();
    }
}

/// The same, writing `failureText` to the debug log on failure. True on success.
template <class Step>
bool guarded(const DebugLog& debug, std::string_view failureText, Step&& step) {
    const bool failed = failureOf(step).has_value();
    if (failed) {
        debug.textDebug(failureText);
    }
    return !failed;
}

}  // namespace qmgamewrapper
