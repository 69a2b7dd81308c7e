/*
 * Checks the packed menu pictures against the menu description, once for landscape and once for
 * portrait. The fixture loads the pack, reads the atlas and the menus from it, and turns a
 * picture's pixel position into fractions of the screen. The tests then ask whether the pictures
 * exist, fit the canvas and keep clear of each other.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "core/Geometry.h"
#include "platform/io/Pack.h"
#include "zenth/primitives/TextureAtlas.h"

namespace {

/// How far beyond its picture a button takes presses, as a fraction of the screen.
constexpr double HIT_MARGIN = 0.01;

struct Orientation {
    const char* name;
    core::Size canvas;
    const char* thumbnails;
};

void PrintTo(const Orientation& orientation, std::ostream* out) {
    *out << orientation.name;
}

class MenuArtwork : public testing::TestWithParam<Orientation> {
protected:
    MenuArtwork() { menus.load_string(text("menus.xml").c_str()); }

    [[nodiscard]] std::string text(std::string_view name) const { return std::string(core::asText(*pack.find(name))); }

    /// In fractions of the screen from its top-left corner.
    [[nodiscard]] core::Rect placeOf(const char* name, double margin = 0) const {
        // On a canvas 1024 wide, a uiX of 512 gives 0.5; a margin of 0.01 moves that to 0.49 and
        // adds 0.02 to the width, so that the picture stays centred.
        const auto* part = atlas.getTexture(name);
        if (!part) {
            throw std::runtime_error(std::string("No part ") + name);
        }
        const auto [width, height] = GetParam().canvas;
        return {part->extendedField("uiX") / width - margin, part->extendedField("uiY") / height - margin,
                part->nativeWidth / width + 2 * margin, part->nativeHeight / height + 2 * margin};
    }

    /// The pictures of a page's buttons, those of its layouts too.
    [[nodiscard]] std::vector<const char*> buttonsOf(pugi::xml_node page) const {
        std::vector<const char*> names;
        for (const auto& found : page.select_nodes("button/@asset | toggleButton/@on")) {
            names.push_back(found.attribute().value());
        }
        // A layout is looked up by name among the page's siblings and may insert others in turn.
        // Layouts must not insert each other in a circle, or this would never return. The names
        // point into the menus document and are valid only while it lives.
        for (const auto inserted : page.children("layout")) {
            const auto more =
                buttonsOf(page.parent().find_child_by_attribute("name", inserted.attribute("name").value()));
            names.insert(names.end(), more.begin(), more.end());
        }
        return names;
    }

    // Must be declared before the atlas, whose initialiser reads its text out of the pack.
    platform::Pack pack = platform::Pack::load(std::filesystem::path(PACKS_FOLDER) / GetParam().name / "menu.pak");
    zenth::TextureAtlas atlas{text("menuAtlas.map")};
    pugi::xml_document menus;
};

// A missing picture fails the test through the exception that placeOf throws.
TEST_P(MenuArtwork, EveryPartThatIsAskedForExistsAndLiesOnTheCanvas) {
    for (const auto& found : menus.select_nodes("//@asset | //@on | //@off")) {
        const auto place = placeOf(found.attribute().value());
        EXPECT_TRUE(place.x >= 0 && place.y >= 0 && place.right() <= 1 && place.bottom() <= 1)
            << found.attribute().value();
    }
    const zenth::TextureAtlas thumbnails(text(GetParam().thumbnails));
    for (const char* name : {"thumb_0", "thumb_19", "locked", "star_easy", "star_medium", "star_hard", "star_expert"}) {
        EXPECT_TRUE(thumbnails.getTexture(name)) << name;
    }
}

TEST_P(MenuArtwork, NoPressHitsTwoButtons) {
    for (const auto page : menus.document_element().children("menu")) {
        const auto buttons = buttonsOf(page);
        for (std::size_t first = 0; first < buttons.size(); ++first) {
            // Stopping below first compares each pair once and no button with itself. Both places
            // carry the margin, so two pictures need a gap of 0.02 of the screen in one direction;
            // areas that merely touch pass.
            for (std::size_t second = 0; second < first; ++second) {
                const auto a = placeOf(buttons[first], HIT_MARGIN);
                const auto b = placeOf(buttons[second], HIT_MARGIN);
                EXPECT_TRUE(a.right() <= b.x || b.right() <= a.x || a.bottom() <= b.y || b.bottom() <= a.y)
                    << buttons[first] << " and " << buttons[second];
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, MenuArtwork,
                         testing::Values(Orientation{"landscape", {1024, 600}, "thumbs_landscape.map"},
                                         Orientation{"portrait", {600, 1024}, "thumbs.map"}));

}  // namespace
