#include "desktop/paint/Painter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "desktop/Owned.h"
#include "desktop/paint/Figures.h"
#include "desktop/paint/Shadows.h"
#include "platform/display/PaintCost.h"
#include "platform/display/Picture.h"
#include "platform/display/TextField.h"

namespace desktop {
namespace {

using Surface = Owned<cairo_surface_t, cairo_surface_destroy>;
using Context = Owned<cairo_t, cairo_destroy>;

/// Cairo wants a pointer that it may write through even for an image that it only reads.
Surface surfaceOver(const core::Image& image) {
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<core::Pixel*>(image.pixels().data()));
    return Surface(cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, image.width(), image.height(),
                                                       static_cast<int>(image.width() * sizeof(core::Pixel))));
}

/// Cairo gives up for good on a matrix that it cannot invert.
bool usable(const core::Transform& transform) {
    return std::isnormal(transform.scale.x * transform.scale.y) &&
           std::isfinite(transform.offset.x + transform.offset.y);
}

/// Paints nodes into an image that stands for an area of the window.
class Painter final : public platform::DisplayVisitor {
public:
    /// `limit` bounds the layers of nodes inside the area; the whole area by default.
    Painter(const PangoFonts& fonts, platform::StageQuality quality, const core::Rect& area,
            const core::Transform& toWindow, std::optional<core::Rect> limit = std::nullopt)
        : _fonts(fonts),
          _quality(quality),
          _area(area),
          _limit(limit.value_or(area.inflated(platform::MAX_LAYER_MARGIN_PIXELS, platform::MAX_LAYER_MARGIN_PIXELS))),
          _toWindow(toWindow),
          _image(static_cast<int>(area.width), static_cast<int>(area.height)) {}

    void paint(const platform::DisplayObject& node) {
        const auto outer = _toWindow;
        _toWindow = node.transform().then(outer);
        if (node.visible() && node.alpha() > 0 && usable(_toWindow) && touchesArea(node)) {
            if (node.alpha() < 1 || !node.shadows().empty()) {
                paintAsLayer(node);
            } else {
                node.accept(*this);
            }
        }
        _toWindow = outer;
    }

    [[nodiscard]] core::Image takeImage() { return std::move(_image); }

    void visit(const platform::Container& container) override {
        for (const auto& child : container.children()) {
            paint(*child);
        }
    }

    void visit(const platform::Picture& picture) override {
        const auto& image = picture.image();
        if (!image || image->empty() || picture.contentBounds().empty()) {
            return;
        }
        const auto cairo = begin(_toWindow);
        addRectangle(cairo.get(), picture.contentBounds());
        cairo_scale(cairo.get(), picture.size().width / image->width(), picture.size().height / image->height());
        cairo_set_source_surface(cairo.get(), surfaceOver(*image).get(), 0, 0);
        cairo_pattern_set_extend(cairo_get_source(cairo.get()), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(cairo.get()),
                                 _quality >= platform::StageQuality::High ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR);
        cairo_fill(cairo.get());
    }

    void visit(const platform::Shape& shape) override {
        const auto cairo = begin(_toWindow);
        for (const auto& figure : shape.figures()) {
            std::visit([&](const auto& kind) { paintFigure(cairo.get(), kind); }, figure);
        }
    }

    void visit(const platform::TextField& field) override {
        const auto cairo = begin(_toWindow);
        const auto box = field.contentBounds();
        addRectangle(cairo.get(), box);
        cairo_clip(cairo.get());
        paintFigure(cairo.get(), {.rect = box, .fill = field.background()});
        paintText(cairo.get(), field);
        if (const auto caret = field.caret()) {
            paintFigure(cairo.get(), {.rect = {std::floor(caret->x), caret->y, CARET_WIDTH, caret->height},
                                      .fill = platform::Colour{field.format().colour}});
        }
        if (const auto& border = field.border()) {
            paintFigure(cairo.get(), {.rect = box.inflated(-0.5, -0.5), .outline = platform::Stroke{1, *border}});
        }
    }

private:
    static constexpr double CARET_WIDTH = 1;

    /// Each node gets a Cairo context of its own, so that one which Cairo refuses spoils no other.
    [[nodiscard]] Context begin(const core::Transform& toWindow) const {
        Context cairo(cairo_create(surfaceOver(_image).get()));
        cairo_translate(cairo.get(), toWindow.offset.x - _area.x, toWindow.offset.y - _area.y);
        cairo_scale(cairo.get(), toWindow.scale.x, toWindow.scale.y);
        return cairo;
    }

    [[nodiscard]] core::Rect windowBounds(const platform::DisplayObject& node) const {
        return _toWindow.apply(node.paintBounds());
    }

    [[nodiscard]] bool touchesArea(const platform::DisplayObject& node) const {
        return !windowBounds(node).intersected(_area).empty();
    }

    void paintText(cairo_t* cairo, const platform::TextField& field) const {
        cairo_save(cairo);
        cairo_translate(cairo, field.textOrigin().x, field.textOrigin().y);
        _fonts.paint(cairo, field.block(), field.selection().begin, field.selection().end);
        cairo_restore(cairo);
    }

    /// The layer reaches beyond the area as far as something could cast a shadow into it, but no further than
    /// `MAX_LAYER_MARGIN_PIXELS` beyond the area of the whole painting: so however far the shadows of a node and of
    /// those around it reach, its layer costs little more than that area.
    void paintAsLayer(const platform::DisplayObject& node) {
        core::Point reach;
        for (const auto& shadow : node.shadows()) {
            reach = reach + shadowReach(shadow, _toWindow.scale);
        }
        const auto margin = [](double length) { return std::min(length, platform::MAX_LAYER_MARGIN_PIXELS); };
        const auto area = wholePixels(
            windowBounds(node).intersected(_area.inflated(margin(reach.x), margin(reach.y))).intersected(_limit));
        Painter layer(_fonts, _quality, area, _toWindow, _limit);
        node.accept(layer);
        auto image = layer.takeImage();
        for (const auto& shadow : node.shadows()) {
            castShadow(image, shadow, _toWindow.scale);
        }
        const auto cairo = begin({});
        cairo_set_source_surface(cairo.get(), surfaceOver(image).get(), area.x, area.y);
        cairo_paint_with_alpha(cairo.get(), node.alpha());
    }

    const PangoFonts& _fonts;
    platform::StageQuality _quality;
    core::Rect _area;
    core::Rect _limit;
    /// From the coordinates of the node that is being painted.
    core::Transform _toWindow;
    core::Image _image;
};

}  // namespace

core::Rect wholePixels(const core::Rect& area) {
    if (area.empty()) {
        return {};
    }
    return core::Rect::between({std::floor(area.x), std::floor(area.y)},
                               {std::ceil(area.right()), std::ceil(area.bottom())});
}

core::Image paintStage(const platform::Stage& stage, const PangoFonts& fonts, const core::Rect& area) {
    Painter painter(fonts, stage.quality(), area, stage.viewTransform());
    painter.paint(stage);
    return painter.takeImage();
}

}  // namespace desktop
