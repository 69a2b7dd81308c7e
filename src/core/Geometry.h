#pragma once

namespace core {

struct Point {
    double x = 0;
    double y = 0;

    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(Point p, double factor) { return {p.x * factor, p.y * factor}; }
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;

    bool operator==(const Size&) const = default;
};

/// y grows downwards. The left and top edges belong to the rectangle, the right and bottom ones do not.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static Rect ofSize(Size size) { return {0, 0, size.width, size.height}; }
    static Rect between(Point a, Point b);

    [[nodiscard]] double right() const { return x + width; }
    [[nodiscard]] double bottom() const { return y + height; }
    [[nodiscard]] Point topLeft() const { return {x, y}; }
    [[nodiscard]] Point centre() const { return {x + width / 2, y + height / 2}; }
    [[nodiscard]] Size size() const { return {width, height}; }
    [[nodiscard]] bool empty() const { return !(width > 0 && height > 0); }
    [[nodiscard]] bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    /// An empty rectangle adds nothing to a union.
    [[nodiscard]] Rect united(const Rect& other) const;
    [[nodiscard]] Rect intersected(const Rect& other) const;
    [[nodiscard]] Rect inflated(double dx, double dy) const;

    bool operator==(const Rect&) const = default;
};

/// A scale along the axes followed by a translation.
struct Transform {
    Point scale{1, 1};
    Point offset;

    [[nodiscard]] Point apply(Point p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    [[nodiscard]] Rect apply(const Rect& rect) const;
    /// The point that `apply` takes to `p`.
    [[nodiscard]] Point invert(Point p) const { return {(p.x - offset.x) / scale.x, (p.y - offset.y) / scale.y}; }
    /// This transform followed by `outer`.
    [[nodiscard]] Transform then(const Transform& outer) const;

    bool operator==(const Transform&) const = default;
};

}  // namespace core
