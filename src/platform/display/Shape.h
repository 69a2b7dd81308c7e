#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

/// Centred on the path.
struct Stroke {
    double width = 1;
    Colour colour;
};

struct GradientStop {
    /// From 0 at the box's top to 1 at its bottom.
    double position = 0;
    Colour colour;
};

struct Box {
    core::Rect rect;
    std::optional<Colour> fill;
    /// A vertical gradient that takes the place of `fill`.
    std::vector<GradientStop> gradient;
    std::optional<Stroke> outline;
    double cornerRadius = 0;
};

struct Line {
    core::Point from;
    core::Point to;
    Stroke stroke;
};

/// Vector figures, painted in order. Only filled boxes take the pointer.
class Shape : public DisplayObject {
public:
    using Figure = std::variant<Box, Line>;

    Shape() = default;
    /// One plain rectangle.
    Shape(const core::Rect& rect, Colour fill) : _figures{Box{.rect = rect, .fill = fill}} {}

    [[nodiscard]] const std::vector<Figure>& figures() const { return _figures; }
    void draw(Figure figure);
    void clear();

    [[nodiscard]] core::Rect contentBounds() const override;
    void accept(DisplayVisitor& visitor) const override { visitor.visit(*this); }

protected:
    [[nodiscard]] DisplayObject* hitContent(core::Point local) override;

private:
    std::vector<Figure> _figures;
};

}  // namespace platform
