/*
 * Starts the scene's program with a storage folder of its own, and returns only when the pixel in
 * the middle of its window has the scene's colour, or throws with the program's output.
 */
#include "system_support/StillScene.h"

#include <stdexcept>

#include "system_support/RunningGame.h"

namespace support {

StillScene::StillScene(const VirtualDisplay& display, std::string_view edition)
    : _process({STILL_SCENE_FILE, editionFolder(edition), _storage.path()},
               {{"DISPLAY", display.name()}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "absent"}}) {
    const core::Point centre = display.window("Jigsaw").area.centre();
    if (!eventually([&] { return display.capture({centre.x, centre.y, 1, 1}).pixel(0, 0) == COLOUR; })) {
        throw std::runtime_error("The scene does not show: " + _process.output());
    }
}

}  // namespace support
