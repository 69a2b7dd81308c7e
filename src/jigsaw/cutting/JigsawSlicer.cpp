/*
 * Builds a cut in steps: points, the lines between them, jitter, and on demand the cells. One
 * generator feeds the first three, so the order of loops and draws decides the result. Lines point
 * into `_grid`, points into `_lines`, and cells into both `_grid` and `_cells`, so none of these
 * containers may relocate its elements once they are linked.
 */
#include "jigsaw/cutting/JigsawSlicer.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

namespace jigsaw {

JigsawSlicer::JigsawSlicer(const CutRecipe& recipe) : _random(recipe.seed) {
    generateNormalisedGrid(recipe.grid.columns, recipe.grid.rows, MAX_ROTATION, MIN_ROTATION);
    messUpGrid(recipe.jitter);
}

bool JigsawSlicer::isWithinLimits(int columns, int rows, double magnitude) {
    // With a single row or column every point lies on the border and every side is straight. For
    // 10 x 5 cells the closest inner points start 0.1 from the border, so the magnitude must stay
    // below 0.09.
    return std::min(columns, rows) >= 2 && magnitude >= 0 &&
           magnitude < 1.0 / std::max(columns, rows) - JigsawGridPoint::EDGE_DISTANCE;
}

void JigsawSlicer::generateNormalisedGrid(int columns, int rows, double maxRot, double minRot) {
    // Checked before anything is replaced, so a refused count leaves the earlier grid as it was.
    // After that only the generator's state is carried over.
    if (std::min(columns, rows) < 1 || std::max(columns, rows) > MAX_CELLS_A_SIDE) {
        throw std::invalid_argument(fmt::format("A picture cannot be cut into {} x {} pieces", columns, rows));
    }
    *this = JigsawSlicer(_random);
    _width = columns;
    _height = rows;
    generatePoints(maxRot, minRot);
    generateLines();
}

// The coordinates are running sums, whose rounding is part of the cut.
void JigsawSlicer::generatePoints(double maxRot, double minRot) {
    double y = 0;
    for (int row = 0; row <= _height; ++row, y += 1.0 / _height) {
        double x = 0;
        for (int column = 0; column <= _width; ++column, x += 1.0 / _width) {
            auto& point = _grid.emplace_back(core::Point{x, y}, _random, maxRot, minRot);
            // The 1st, 3rd, 5th point and so on turn the other way. With 4 columns a row has 5
            // points, so the signs form a chequerboard; with 3 columns they repeat down each
            // column.
            if (_grid.size() % 2 == 1) {
                point.rotation = -point.rotation;
            }
        }
    }
}

void JigsawSlicer::generateLines() {
    // Column by column, unlike the points, and the line down before the line to the right: each
    // line draws its plug here, so another order would give other plugs.
    for (int column = 0; column <= _width; ++column) {
        for (int row = 0; row <= _height; ++row) {
            if (row < _height) {
                connect(pointAt(column, row), pointAt(column, row + 1));
            }
            if (column < _width) {
                connect(pointAt(column, row), pointAt(column + 1, row));
            }
        }
    }
}

void JigsawSlicer::connect(JigsawGridPoint& from, JigsawGridPoint& to) {
    // A list keeps its elements in place as it grows, so the addresses handed to the points stay
    // valid.
    _lines.push_back({&from, &to, JigsawPlug(_random)});
    from.connections.push_back(&_lines.back());
    to.connections.push_back(&_lines.back());
}

void JigsawSlicer::messUpGrid(double magnitude) {
    for (auto& point : _grid) {
        if (!point.edge) {
            // The x draw comes before the y draw. At a magnitude of 0.02 a draw of 0.75 moves the
            // point by 0.01. Sides that a cell has already cached do not follow.
            point.position.x += _random.nextDouble() * magnitude * 2 - magnitude;
            point.position.y += _random.nextDouble() * magnitude * 2 - magnitude;
        }
    }
}

std::vector<JigsawCell>& JigsawSlicer::getCells() {
    if (_cells.empty()) {
        // All cells get their place first, because each cell takes the addresses of neighbours
        // that may not be built yet.
        _cells.resize(static_cast<std::size_t>(_width) * _height);
        for (int index = 0; index < _width * _height; ++index) {
            buildCell(index % _width, index / _width);
        }
    }
    return _cells;
}

JigsawCell* JigsawSlicer::cellAt(int column, int row) {
    const bool exists = column >= 0 && column < _width && row >= 0 && row < _height;
    return exists ? &_cells[row * _width + column] : nullptr;
}

void JigsawSlicer::buildCell(int column, int row) {
    const std::size_t index = row * _width + column;
    // A row has one more point than it has cells: with 5 columns, column 2 of row 1 is cell 7, and
    // its `p1` is point 8.
    _cells[index] = {.index = index,
                     .p1 = &pointAt(column, row),
                     .p2 = &pointAt(column + 1, row),
                     .p3 = &pointAt(column + 1, row + 1),
                     .p4 = &pointAt(column, row + 1),
                     .neighbourCellTop = cellAt(column, row - 1),
                     .neighbourCellRight = cellAt(column + 1, row),
                     .neighbourCellBottom = cellAt(column, row + 1),
                     .neighbourCellLeft = cellAt(column - 1, row)};
}

}  // namespace jigsaw
