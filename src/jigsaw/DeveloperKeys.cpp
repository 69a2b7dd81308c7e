/*
 * Gathers typed characters until Enter, then runs the command that equals the whole word; a 129th
 * character empties it.
 */
#include "jigsaw/DeveloperKeys.h"

#include <utility>

namespace jigsaw {

void DeveloperKeys::logKey(char32_t character) {
    if (character != U'\r') {
        _typed += character;
        if (_typed.size() > MAX_LENGTH) {
            _typed.clear();
        }
    } else if (const auto command = _commands.find(std::exchange(_typed, {})); command != _commands.end()) {
        command->second();
    }
}

}  // namespace jigsaw
