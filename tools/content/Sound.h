#pragma once

#include <vector>

#include <pugixml.hpp>

#include "core/Bytes.h"

namespace content {

/// Stereo samples from -1 to 1.
struct Sound {
    static constexpr int SAMPLE_RATE = 44100;

    std::vector<float> left;
    std::vector<float> right;
};

/// Plays the score of a `sound` element (see content/README.md). The result begins and ends in silence, so a loop
/// joins without a click whatever padding a decoder adds.
Sound synthesise(pugi::xml_node score);

core::Bytes encodeMp3(const Sound& sound);

}  // namespace content
