#pragma once

#include <array>

#include "platform/gpu/GpuContext.h"

namespace zenth {

/// A 4 x 4 matrix that multiplies column vectors: `a * b` applies `b` first. The identity by default.
struct Matrix {
    static Matrix translation(double x, double y);
    static Matrix scaling(double x, double y);
    /// About the z axis, from x towards y.
    static Matrix rotation(double degrees);

    [[nodiscard]] platform::GpuMatrix toGpu() const;
    Matrix operator*(const Matrix& first) const;
    bool operator==(const Matrix&) const = default;

    std::array<std::array<double, 4>, 4> rows{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
};

}  // namespace zenth
