#pragma once

#include <vector>

#include "core/Geometry.h"
#include "jigsaw/state/Random.h"

// The model of a cut lives in picture fractions: 0 to 1 across and down. Every draw from the generator here, even
// one whose value is thrown away, is part of what a saved game's seed means.

namespace jigsaw {

struct JigsawGridLine;

struct JigsawGridPoint {
    /// A point this close to the picture's border lies on it.
    static constexpr double EDGE_DISTANCE = 0.01;

    /// Draws the rotation.
    JigsawGridPoint(core::Point place, Random& random, double maxRot = 0.5, double minRot = 0.05);

    /// The same place and rotation without the connections; costs one draw.
    [[nodiscard]] JigsawGridPoint clone(Random& random) const;
    /// The line between the two points, in either direction; null when they are not connected.
    [[nodiscard]] JigsawGridLine* lineTo(const JigsawGridPoint& other) const;

    core::Point position;
    bool edge;
    /// The angle at which curves leave this point, measured from each line's own direction.
    double rotation;
    std::vector<JigsawGridLine*> connections;
};

/// Where the knob of one piece meets the hole of its neighbour.
struct JigsawPlug {
    /// Draws the position, then the direction.
    explicit JigsawPlug(Random& random);

    /// The curve parameter of the plug's centre.
    double position;
    /// True gives the knob to the cell to the right of, or below, the line.
    bool direction;
    /// Whether the anchor on the curve, and the curve's angle there, have been filled in.
    bool cached = false;
    core::Point actualPosition;
    double tangent = 0;
};

/// Runs from `control1` to `control2`, pulled towards the two anchors.
struct CubicBezier {
    /// Beyond 0 and 1 the polynomial goes on.
    [[nodiscard]] core::Point at(double t) const;

    core::Point control1;
    core::Point anchor1;
    core::Point anchor2;
    core::Point control2;
};

/// A line of the grid, with the plug that the cells on its two sides share.
struct JigsawGridLine {
    const JigsawGridPoint* point1;
    const JigsawGridPoint* point2;
    JigsawPlug plug;
};

/// One cell's copy of a grid line, between that cell's own corners.
struct JigsawSide {
    /// Costs the two draws of a new line.
    static JigsawSide cloneWithNewPoints(JigsawGridLine& line, const JigsawGridPoint& from, const JigsawGridPoint& to,
                                         Random& random);

    CubicBezier segment;
    JigsawPlug* plug = nullptr;
    /// On the picture's border: straight, and its plug is not used.
    bool isEdge = false;
};

}  // namespace jigsaw
