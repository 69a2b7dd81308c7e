#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/Text.h"

namespace qmgamewrapper {

class DebugLog;

/// The configuration variables: named texts that the game may ask for and that overlays put into theirs.
class GameConfig {
public:
    static constexpr int MAX_PASSES = 256;
    static constexpr std::size_t MAX_TEXT_BYTES = 65536;

    [[nodiscard]] std::optional<std::string> get(std::string_view name) const;
    /// No value unsets the variable.
    void set(const std::string& name, std::optional<std::string> value);
    /// Takes "name,value" entries separated by "|" or, when there is no "|", by ";".
    void addVariables(std::string_view entries, const DebugLog& debug);

    /// Replaces each "{name}" by the variable's value, or by "null", and then those that the values bring in. While
    /// a "}" comes before the first "{", only "{}" is replaced. At either limit the rest stays as it stands.
    [[nodiscard]] std::string replaceText(std::string text) const;

private:
    core::TextTable _variables;
};

}  // namespace qmgamewrapper
