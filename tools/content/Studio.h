#pragma once

#include <filesystem>

#include <pugixml.hpp>

#include "content/Pictures.h"
#include "content/Templates.h"
#include "core/Image.h"

namespace content {

/// Reads and draws artwork in the shared look: the templates and definitions of "look/", and the pictures.
class Studio {
public:
    explicit Studio(const std::filesystem::path& contentFolder);

    /// A source with its shorthand expanded. Its own templates stay known to the sources read after it.
    pugi::xml_document read(const std::filesystem::path& source);
    /// The SVG children of `drawing` on a canvas of its `width` and `height`, at `scale` pixels to the unit. The
    /// `defs` of its document's root are at their disposal.
    [[nodiscard]] core::Image draw(pugi::xml_node drawing, double scale) const;

private:
    void developPhotos(pugi::xml_node svg, double scale) const;

    Pictures _pictures;
    Templates _templates;
    pugi::xml_document _definitions;
};

}  // namespace content
