/*
 * Draws boxes and lines with Cairo. A box becomes a path that is filled with a gradient or a plain
 * colour and then stroked, while a line is only stroked. Both leave the context without a path, so
 * figures can follow each other on one context.
 */
#include "desktop/paint/Figures.h"

#include <algorithm>
#include <numbers>

#include "desktop/Owned.h"

namespace desktop {
namespace {

// Takes 8 bits at `shift` as a fraction: 0x3875D7 shifted by 8 gives 0x75, so 117 / 255, about
// 0.46.
double channel(platform::Colour colour, unsigned shift) {
    return (colour.rgb >> shift & 0xFFU) / 255.0;
}

void addOutline(cairo_t* cairo, const platform::Box& box) {
    // Opposite corners must not overlap: a radius of 20 in a box of 100 by 30 becomes 15, which
    // makes the ends half circles.
    const double radius = std::min({box.cornerRadius, box.rect.width / 2, box.rect.height / 2});
    if (!(radius > 0)) {
        addRectangle(cairo, box.rect);
        return;
    }
    constexpr double QUARTER = std::numbers::pi / 2;
    const auto centres = box.rect.inflated(-radius, -radius);
    // Cairo joins each arc to the one before with a straight line, which draws the sides. With y
    // pointing down, growing angles run clockwise from the bottom right corner.
    cairo_arc(cairo, centres.right(), centres.bottom(), radius, 0, QUARTER);
    cairo_arc(cairo, centres.x, centres.bottom(), radius, QUARTER, 2 * QUARTER);
    cairo_arc(cairo, centres.x, centres.y, radius, 2 * QUARTER, 3 * QUARTER);
    cairo_arc(cairo, centres.right(), centres.y, radius, 3 * QUARTER, 4 * QUARTER);
    cairo_close_path(cairo);
}

void setGradient(cairo_t* cairo, const platform::Box& box) {
    const Owned<cairo_pattern_t, cairo_pattern_destroy> gradient(
        cairo_pattern_create_linear(0, box.rect.y, 0, box.rect.bottom()));
    for (const auto& [position, colour] : box.gradient) {
        cairo_pattern_add_color_stop_rgba(gradient.get(), position, channel(colour, 16), channel(colour, 8),
                                          channel(colour, 0), colour.alpha);
    }
    // The context takes its own reference, so the pattern may be released on return.
    cairo_set_source(cairo, gradient.get());
}

void stroke(cairo_t* cairo, const platform::Stroke& pen) {
    setColour(cairo, pen.colour);
    cairo_set_line_width(cairo, pen.width);
    cairo_stroke(cairo);
}

}  // namespace

void setColour(cairo_t* cairo, platform::Colour colour) {
    cairo_set_source_rgba(cairo, channel(colour, 16), channel(colour, 8), channel(colour, 0), colour.alpha);
}

void addRectangle(cairo_t* cairo, const core::Rect& rect) {
    cairo_rectangle(cairo, rect.x, rect.y, rect.width, rect.height);
}

void paintFigure(cairo_t* cairo, const platform::Box& box) {
    addOutline(cairo, box);
    // A gradient wins over a plain fill. The fills preserve the path because the outline still
    // needs it.
    if (!box.gradient.empty()) {
        setGradient(cairo, box);
        cairo_fill_preserve(cairo);
    } else if (box.fill) {
        setColour(cairo, *box.fill);
        cairo_fill_preserve(cairo);
    }
    if (box.outline) {
        stroke(cairo, *box.outline);
    }
    // Without an outline the preserved path would remain and join the next figure.
    cairo_new_path(cairo);
}

void paintFigure(cairo_t* cairo, const platform::Line& line) {
    cairo_move_to(cairo, line.from.x, line.from.y);
    cairo_line_to(cairo, line.to.x, line.to.y);
    stroke(cairo, line.stroke);
}

}  // namespace desktop
