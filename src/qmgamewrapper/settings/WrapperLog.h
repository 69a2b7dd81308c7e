#pragma once

#include <functional>
#include <string_view>

#include "core/Log.h"

namespace qmgamewrapper {

/// The log that a game's developer reads: the trace output, until the test console takes it over.
class WrapperLog {
public:
    using Function = std::function<void(std::string_view message, int level)>;

    static constexpr int INFO = 0;
    static constexpr int ERROR = 2;

    explicit WrapperLog(const core::Log& log) : _log(log) {}

    void operator()(std::string_view message, int level = INFO) const {
        if (_replacement) {
            _replacement(message, level);
        } else {
            _log.trace(message);
        }
    }

    /// The lines go to `function` for as long as the handle lives, which must not outlive this log.
    core::Handle redirect(Function function) {
        _replacement = std::move(function);
        return core::Handle::onCancel([this] { _replacement = nullptr; });
    }

private:
    const core::Log& _log;
    Function _replacement;
};

}  // namespace qmgamewrapper
