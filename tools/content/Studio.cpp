/*
 * Turns XML artwork into pixels. Construction reads the "look" folder, which fills the templates
 * and shared definitions that later reads and drawings use. Drawing builds a new SVG document from
 * one element and the definitions, embeds its photos as PNG data, and renders the text.
 */
#include "content/Studio.h"

#include <cmath>
#include <set>
#include <stdexcept>

#include <fmt/core.h>
#include <glib.h>

#include "content/Raster.h"
#include "content/Sources.h"

namespace content {
namespace {

// Rounds up, so a part of a pixel gets a whole one: 10.2 units at scale 1.5 are 15.3, hence 16. A
// missing attribute reads as 0 and throws.
int toPixels(pugi::xml_node node, const char* side, double scale) {
    const int pixels = static_cast<int>(std::ceil(node.attribute(side).as_double() * scale));
    if (pixels <= 0) {
        throw std::runtime_error(fmt::format("<{}> needs a {}", node.name(), side));
    }
    return pixels;
}

void copyInto(pugi::xml_node target, const auto& nodes) {
    for (const auto node : nodes) {
        target.append_copy(node);
    }
}

std::string toDataAddress(const core::Image& image) {
    const auto png = encodeImage(image, ".png");
    gchar* base64 = g_base64_encode(png.data(), png.size());
    auto address = fmt::format("data:image/png;base64,{}", base64);
    g_free(base64);
    return address;
}

}  // namespace

Studio::Studio(const std::filesystem::path& contentFolder) : _pictures(contentFolder) {
    // The set sorts the paths, so templates are learnt in the same order however the folder is
    // listed.
    const std::set<std::filesystem::path> sources(std::filesystem::directory_iterator(contentFolder / "look"), {});
    for (const auto& source : sources) {
        copyInto(_definitions.root(), read(source).document_element().children("defs"));
    }
}

pugi::xml_document Studio::read(const std::filesystem::path& source) {
    const auto document = readXmlSource(source);
    _templates.learn(document.document_element());
    return _templates.expand(document.document_element());
}

core::Image Studio::draw(pugi::xml_node drawing, double scale) const {
    const int width = toPixels(drawing, "width", scale);
    const int height = toPixels(drawing, "height", scale);
    pugi::xml_document document;
    auto svg = document.append_child("svg");
    svg.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
    // Derived from the rounded size, so the scale stays exact: 16 pixels at 1.5 show 10.67 units.
    svg.append_attribute("viewBox") = fmt::format("0 0 {} {}", width / scale, height / scale).c_str();
    svg.append_attribute("color-interpolation-filters") = "sRGB";
    // If `drawing` is the root itself, its `defs` are among the children copied next and would
    // appear twice.
    if (const auto root = drawing.root().first_child(); root != drawing) {
        copyInto(svg, root.children("defs"));
    }
    copyInto(svg, drawing.children());
    copyInto(svg, _definitions.children());
    // Runs after all copying, so that photos inside definitions are replaced too.
    developPhotos(svg, scale);
    return renderSvg(toXmlText(svg), width, height);
}

void Studio::developPhotos(pugi::xml_node svg, double scale) const {
    for (const auto& found : svg.select_nodes(".//photo")) {
        auto photo = found.node();
        // The box's own proportions serve when no `aspect` is given: 300 by 200 makes 1.5.
        const double shape = photo.attribute("width").as_double() / photo.attribute("height").as_double();
        const auto image =
            _pictures.crop(photo.attribute("picture").as_int(), photo.attribute("aspect").as_double(shape),
                           toPixels(photo, "width", scale), toPixels(photo, "height", scale));
        photo.set_name("image");
        photo.append_attribute("preserveAspectRatio") = "none";
        photo.append_attribute("href") = toDataAddress(image).c_str();
    }
}

}  // namespace content
