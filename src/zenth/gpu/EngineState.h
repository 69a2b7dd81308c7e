#pragma once

#include "zenth/gpu/ProgramManager.h"
#include "zenth/gpu/Roster.h"
#include "zenth/gpu/ZenthSettings.h"
#include "zenth/gpu/ZenthStats.h"

namespace zenth {

class TexturedMaterial;

/// The engine-wide values. The game object owns them; everything else reaches them through the context manager.
struct EngineState {
    ZenthSettings settings;
    ZenthStats stats;
    ProgramManager programs;
    Roster<TexturedMaterial> texturedMaterials;
};

}  // namespace zenth
