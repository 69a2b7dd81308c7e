/*
 * Keeps named texts in a table and puts them into other texts. Bulk entries are parsed one at a
 * time and go through the same setter as single values, so an entry without a value removes its
 * variable. Substitution searches from the start again after each replacement, which is how
 * placeholders inside inserted values get resolved.
 */
#include "qmgamewrapper/settings/GameConfig.h"

#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/DebugLog.h"

namespace qmgamewrapper {

std::optional<std::string> GameConfig::get(std::string_view name) const {
    const auto found = _variables.find(name);
    return found == _variables.end() ? std::nullopt : std::optional(found->second);
}

void GameConfig::set(const std::string& name, std::optional<std::string> value) {
    if (value) {
        _variables[name] = std::move(*value);
    } else {
        _variables.erase(name);
    }
}

void GameConfig::addVariables(std::string_view entries, const DebugLog& debug) {
    for (const auto& text : core::split(entries, core::contains(entries, "|") ? '|' : ';')) {
        const auto entry = SettingEntry::parse(text);
        debug.textDebug("Adding variable:" + entry.name + " with value:" + entry.value.value_or("null"));
        set(entry.name, entry.value);
    }
}

std::string GameConfig::replaceText(std::string text) const {
    // A value may contain its own placeholder: with a = "x{a}" each pass adds another x, so the
    // loop needs a bound.
    for (int pass = 0; pass < MAX_PASSES; ++pass) {
        auto open = text.find('{');
        auto close = text.find('}');
        if (open == std::string::npos || close == std::string::npos) {
            break;
        }
        // A "}" before the first "{" names the empty variable, whose placeholder may stand further on.
        if (close < open) {
            // For "}{}" the closing brace at 0 precedes the opening one at 1, so the pair at 1 and
            // 2 is taken and the name is empty.
            open = text.find("{}");
            close = open + 1;
        }
        if (open == std::string::npos) {
            break;
        }
        const auto value = get(text.substr(open + 1, close - open - 1)).value_or("null");
        // The sum still counts the placeholder about to go, so the loop can stop slightly before
        // the result would reach the limit.
        if (text.size() + value.size() > MAX_TEXT_BYTES) {
            break;
        }
        text.replace(open, close - open + 1, value);
    }
    return text;
}

}  // namespace qmgamewrapper
