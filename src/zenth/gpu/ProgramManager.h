#pragma once

#include <map>
#include <memory>

#include "zenth/gpu/ZenthProgram.h"

namespace zenth {

/// The engine's shader programs, each built on first request and kept for the whole run.
class ProgramManager {
public:
    /// Until then a request throws `std::logic_error`.
    void init(ContextManager& context) { _context = &context; }
    /// Tells the GPU context of every program that may be asked for, so that its driver can prepare them ahead;
    /// builds, caches and counts nothing.
    static void announce(platform::GpuContext& gpu);

    /// The texture as it is.
    const ZenthProgram& TexturedProgram();
    /// The texture with its alpha replaced by the constant's.
    const ZenthProgram& AlphaTexturedProgram();
    /// The texture with its alpha multiplied by the constant's.
    const ZenthProgram& MultipliedAlphaTexturedProgram();
    /// The texture multiplied by the constant.
    const ZenthProgram& MultipliedColourTexturedProgram();
    /// The first texture at the second coordinates, multiplied by the second texture at the first.
    const ZenthProgram& JigsawTexturedProgram();
    /// The first texture, shifted sideways by a wave that the second texture shapes.
    const ZenthProgram& RippleTexturedProgram();

    /// How a program's shaders are made.
    struct Recipe;

private:
    const ZenthProgram& request(const Recipe& recipe);

    ContextManager* _context = nullptr;
    std::map<const Recipe*, std::unique_ptr<ZenthProgram>> _programs;
};

}  // namespace zenth
