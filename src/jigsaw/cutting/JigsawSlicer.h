#pragma once

#include <list>
#include <vector>

#include "jigsaw/cutting/CutRecipe.h"
#include "jigsaw/cutting/JigsawCell.h"
#include "jigsaw/cutting/JigsawGrid.h"
#include "jigsaw/state/Random.h"

namespace jigsaw {

/// The geometry of one cut, and the generator that it draws from. The same generator state and the same calls give
/// the same cut, point for point.
class JigsawSlicer {
public:
    /// From here on a line's two ends could both count as lying on the border.
    static constexpr int MAX_CELLS_A_SIDE = 99;
    /// The angles, in radians, at which the sides of the game's pieces leave their corners.
    static constexpr double MAX_ROTATION = 0.6;
    static constexpr double MIN_ROTATION = 0.06;

    /// Draws from its own copy of `random`.
    explicit JigsawSlicer(Random random) : _random(random) {}
    /// The game's grid of that recipe, jittered, from a generator of its seed.
    explicit JigsawSlicer(const CutRecipe& recipe);
    JigsawSlicer(JigsawSlicer&&) noexcept = default;
    JigsawSlicer& operator=(JigsawSlicer&&) noexcept = default;

    /// Whether every inner point is sure to stay clear of the border, so that every piece interlocks.
    static bool isWithinLimits(int columns, int rows, double magnitude);

    /// Replaces any earlier grid. Throws `std::invalid_argument` for a count outside 1 to `MAX_CELLS_A_SIDE`.
    void generateNormalisedGrid(int columns, int rows, double maxRot = 0.4, double minRot = 0.05);
    /// Moves each inner point by up to `magnitude` along each axis.
    void messUpGrid(double magnitude = 0.01);
    /// Row by row; built by the first call.
    std::vector<JigsawCell>& getCells();

    /// Columns and rows of cells.
    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }
    /// Row by row.
    [[nodiscard]] const std::vector<JigsawGridPoint>& grid() const { return _grid; }
    /// Where the cut has left it; the cells draw from it as they are prepared.
    [[nodiscard]] Random& random() { return _random; }
    [[nodiscard]] const Random& random() const { return _random; }

private:
    JigsawGridPoint& pointAt(int column, int row) { return _grid[row * (_width + 1) + column]; }
    JigsawCell* cellAt(int column, int row);
    void generatePoints(double maxRot, double minRot);
    void generateLines();
    void connect(JigsawGridPoint& from, JigsawGridPoint& to);
    void buildCell(int column, int row);

    Random _random;
    int _width = 0;
    int _height = 0;
    std::vector<JigsawGridPoint> _grid;
    std::list<JigsawGridLine> _lines;
    std::vector<JigsawCell> _cells;
};

}  // namespace jigsaw
