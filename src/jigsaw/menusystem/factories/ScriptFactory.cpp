/*
 * Finds the maker registered under a page's script name and runs it, so every successful call
 * gives a new script object.
 */
#include "jigsaw/menusystem/factories/ScriptFactory.h"

#include <fmt/core.h>

namespace jigsaw {

std::unique_ptr<IMenuScript> ScriptFactory::createScript(std::string_view name) const {
    const auto maker = _makers.find(name);
    if (maker == _makers.end()) {
        _log.error(fmt::format("[ERROR] Unknown script type:  {}", name));
        return nullptr;
    }
    return maker->second();
}

}  // namespace jigsaw
