#pragma once

#include <unordered_set>

#include "core/Geometry.h"

namespace platform {

class DisplayObject;

/// How far beyond the area being painted a layer may reach, in pixels of the window: as far as its shadows reach, but
/// no further. The shadows of the shipped content reach some 20 pixels; this leaves room for shadows blurred and cast
/// ten times as far.
inline constexpr double MAX_LAYER_MARGIN_PIXELS = 256;
/// What casting a shadow over an area costs the painter, in areas of a faded layer: measured at the most passes of its
/// blur, which costs the same however wide.
inline constexpr double SHADOW_COST = 36;

/// How `paintedArea` counts the nodes of a tree.
struct PaintCounting {
    /// Counts hidden nodes as shown, for a tree whose states show each of them in turn.
    bool hiddenToo = false;
    /// Nodes that are painted as layers at times though they are neither faded nor shadowed now: those that fade in.
    std::unordered_set<const DisplayObject*> fading;
    /// How far beyond `shown` a layer is counted, in its units: all that a layer may cover, for a `shown` in pixels,
    /// at `MAX_LAYER_MARGIN_PIXELS`.
    double layerMargin = 0;
    /// How many times a layer's pixels count for each of its shadows: `SHADOW_COST` for what painting costs in time.
    double shadowWeight = 1;
};

/// The pixels that the painter works on for `root` and all inside it, in the coordinates of `shown`, the area of the
/// root's parent that the stage shows: each node that draws counts its pixels within `shown` once, and a node that is
/// painted as a layer (faded or shadowed) counts its pixels once more for its layer and `shadowWeight` times for each
/// shadow. A node that is transparent, or that the painter cannot place, counts nothing with all inside it.
double paintedArea(const DisplayObject& root, const core::Rect& shown, const PaintCounting& counting = {});

/// Nothing for an empty rectangle.
double areaOf(const core::Rect& rect);

}  // namespace platform
