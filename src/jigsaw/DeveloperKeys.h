#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace jigsaw {

/// Hidden commands, each a word that is typed anywhere in the game and ended with Enter.
class DeveloperKeys {
public:
    using Commands = std::map<std::u32string, std::function<void()>>;

    explicit DeveloperKeys(Commands commands) : _commands(std::move(commands)) {}

    /// 0 stands for a key without a character, and spoils the word like any other.
    void logKey(char32_t character);

private:
    static constexpr std::size_t MAX_LENGTH = 128;

    Commands _commands;
    std::u32string _typed;
};

}  // namespace jigsaw
