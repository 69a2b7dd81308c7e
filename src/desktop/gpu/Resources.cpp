/*
 * Turns the current bindings into a self-contained `Draw`, or into nothing if they cannot feed the
 * program. Slots that the program does not read keep their defaults, so leftover bindings cannot
 * make otherwise equal draws differ. `unbind` runs from each resource's destructor, which keeps
 * the raw pointers here from dangling.
 */
#include "desktop/gpu/Resources.h"

namespace desktop {

void Bindings::unbind(const platform::GpuResource* resource) {
    const auto clear = [resource](auto& slot) { slot = slot == resource ? nullptr : slot; };
    clear(program);
    for (auto& texture : textures) {
        clear(texture);
    }
    for (auto& attribute : attributes) {
        clear(attribute.buffer);
    }
}

std::optional<Draw> Bindings::draw(const Indices& indices) const {
    if (!program) {
        return std::nullopt;
    }
    Draw draw{.program = program->contents, .matrix = matrix, .blend = blend, .indices = indices.values};
    if (draw.program->readsConstant()) {
        draw.constant = constant;
    }
    if (!addSamplers(draw) || !addAttributes(draw, indices.highest)) {
        return std::nullopt;
    }
    return draw;
}

bool Bindings::addSamplers(Draw& draw) const {
    for (int i = 0; i < platform::GpuContext::SAMPLERS; ++i) {
        if (!draw.program->readsSampler(i)) {
            continue;
        }
        if (!textures[i]) {
            return false;
        }
        // The revision tells this draw from a later one that reads the same texture with changed
        // pixels.
        draw.samplers[i] = {textures[i]->contents, textures[i]->contents->revision()};
    }
    return true;
}

bool Bindings::addAttributes(Draw& draw, std::size_t highestIndex) const {
    for (int i = 0; i < platform::GpuContext::VERTEX_ATTRIBUTES; ++i) {
        if (!draw.program->readsAttribute(i)) {
            continue;
        }
        const auto& [buffer, offset, count] = attributes[i];
        if (!buffer) {
            return false;
        }
        const auto& [values, stride] = buffer->contents;
        // With a stride of 7, 75 floats hold 10 whole vertices, so a highest index of 9 passes and
        // 10 fails.
        if (offset + count > stride || highestIndex >= values.view().size() / stride) {
            return false;
        }
        draw.attributes[i] = {stride, offset, count, values};
    }
    return true;
}

}  // namespace desktop
