#pragma once

#include <string_view>

#include "core/Signal.h"

namespace core {

/// The program's trace and error output. Where the lines go is up to whoever listens.
class Log {
public:
    enum class Level { Trace, Error };

    /// Shown only when the program runs with `--trace`.
    void trace(std::string_view line) const { written.emit(Level::Trace, line); }
    /// Always shown: for what a player's run should never meet.
    void error(std::string_view line) const { written.emit(Level::Error, line); }

    Signal<Level, std::string_view> written;
};

}  // namespace core
