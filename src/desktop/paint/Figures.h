/*
 * Declares the Cairo drawing of boxes and lines, with the colour and rectangle helpers that it
 * shares.
 */
#pragma once

#include <cairo.h>

#include "platform/display/Shape.h"

namespace desktop {

void setColour(cairo_t* cairo, platform::Colour colour);
void addRectangle(cairo_t* cairo, const core::Rect& rect);

void paintFigure(cairo_t* cairo, const platform::Box& box);
void paintFigure(cairo_t* cairo, const platform::Line& line);

}  // namespace desktop
