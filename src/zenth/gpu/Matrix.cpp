/*
 * Builds and combines row-major matrices in double precision and narrows them to float when they
 * go to the GPU.
 */
#include "zenth/gpu/Matrix.h"

#include <cmath>
#include <cstddef>
#include <numbers>

namespace zenth {
namespace {

constexpr std::size_t ORDER = 4;

}  // namespace

Matrix Matrix::translation(double x, double y) {
    return {{{{1, 0, 0, x}, {0, 1, 0, y}, {0, 0, 1, 0}, {0, 0, 0, 1}}}};
}

Matrix Matrix::scaling(double x, double y) {
    return {{{{x, 0, 0, 0}, {0, y, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}};
}

Matrix Matrix::rotation(double degrees) {
    // At 90 degrees the cosine is 0 and the sine 1, so the point (1, 0) moves to (0, 1).
    const double radians = degrees * std::numbers::pi / 180;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    return {{{{cosine, -sine, 0, 0}, {sine, cosine, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}};
}

platform::GpuMatrix Matrix::toGpu() const {
    platform::GpuMatrix values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Rows follow one another: value 6 is row 1, column 2.
        values[i] = static_cast<float>(rows[i / ORDER][i % ORDER]);
    }
    return values;
}

Matrix Matrix::operator*(const Matrix& first) const {
    // Must start from zeros, as the sums are added to it and a default matrix is the identity. For
    // example, translation(5, 0) * scaling(2, 2) takes x = 1 to 2 and then to 7.
    Matrix product{.rows = {}};
    for (std::size_t row = 0; row < ORDER; ++row) {
        for (std::size_t column = 0; column < ORDER; ++column) {
            for (std::size_t k = 0; k < ORDER; ++k) {
                product.rows[row][column] += rows[row][k] * first.rows[k][column];
            }
        }
    }
    return product;
}

}  // namespace zenth
