/*
 * Turns one source file into a pack, with the file's extension choosing the route. XML sources are
 * read through the studio and then drawn, packed as an atlas, split into a screen with its
 * pictures, or played as a sound. A ready pack is loaded, and a file with another extension is
 * copied unchanged. An exception on the way comes out with the source's path in front.
 */
#include "content/Converter.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

#include "content/Atlas.h"
#include "content/Raster.h"
#include "content/Sound.h"
#include "content/Sources.h"

namespace content {
namespace {

core::Bytes drawFile(const Studio& studio, pugi::xml_node drawing, std::string_view fileName, double scale) {
    return encodeImage(studio.draw(drawing, drawing.attribute("scale").as_double(scale)), fileName);
}

/// Moves what is drawn in `art` elements out into files of the pack, leaving `picture` elements that name them.
platform::Pack buildScreen(const Studio& studio, pugi::xml_node screen) {
    const double scale = screen.attribute("scale").as_double(1);
    platform::Pack pack;
    for (const auto& found : screen.select_nodes(".//art")) {
        auto art = found.node();
        // The number counts the files stored so far, so a drawing that repeats an earlier one uses
        // none up. Three drawings of which the first two encode alike end up naming 0.png, 0.png
        // and 1.png.
        auto name = fmt::format("{}.{}", pack.entries.size(), art.attribute("format").as_string("png"));
        auto bytes = drawFile(studio, art, name, scale);
        if (const auto twin = std::ranges::find(pack.entries, bytes, &platform::Pack::Entry::data);
            twin != pack.entries.end()) {
            name = twin->name;
        } else {
            pack.entries.push_back({name, std::move(bytes)});
        }
        // The element is edited in place, so its other attributes stay on the resulting picture.
        art.remove_children();
        art.set_name("picture");
        art.append_attribute("source") = name.c_str();
    }
    // One call removes one child and returns false when none is left. This waits until the drawing
    // above is done.
    while (screen.remove_child("defs")) {
    }
    pack.entries.push_back({"screen.xml", core::toBytes(toXmlText(screen))});
    return pack;
}

platform::Pack convertByExtension(Studio& studio, const std::filesystem::path& source) {
    const auto extension = source.extension();
    const auto stem = source.stem().string();
    // The stem keeps an inner extension, which also picks the encoding: "sky.jpg.svg" becomes the
    // JPEG "sky.jpg".
    if (extension == ".svg") {
        return {{{stem, drawFile(studio, studio.read(source).document_element(), stem, 1)}}};
    }
    if (extension == ".atlas") {
        return buildAtlas(studio, studio.read(source).document_element(), stem);
    }
    if (extension == ".screen") {
        return buildScreen(studio, studio.read(source).document_element());
    }
    if (extension == ".sound") {
        return {{{stem + ".mp3", encodeMp3(synthesise(studio.read(source).document_element()))}}};
    }
    if (extension == platform::Pack::EXTENSION) {
        return platform::Pack::load(source);
    }
    return {{{source.filename().string(), readSource(source)}}};
}

}  // namespace

platform::Pack convert(Studio& studio, const std::filesystem::path& source) {
    try {
        return convertByExtension(studio, source);
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", source.string(), error.what()));
    }
}

}  // namespace content
