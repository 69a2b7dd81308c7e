#pragma once

#include "qmgamewrapper/stores/AppContext.h"
#include "qmgamewrapper/stores/URLHandlers.h"

namespace platform {
class BuildValues;
}

namespace qmgamewrapper {

class ALSettings;
class FileStorage;

/// The context of the store that the setting "ctx" names, the desktop's for any other text, with its direct links.
AppContext chooseContext(const ALSettings& settings, const platform::BuildValues& build, const FileStorage& files,
                         const LinkOpeners& openers);

}  // namespace qmgamewrapper
