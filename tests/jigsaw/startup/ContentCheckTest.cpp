/*
 * Checks which packs and menu pages are refused, and with what words. Packs are built in memory
 * from picture headers and small XML texts, then go through ContentCheck together with a library
 * that may already hold an earlier pack. The limits are tested from both sides, often with one
 * case exactly on the limit and one just past it. The menu tests call readLayouts directly, first
 * on made-up pages that insert each other and then on the shipped pages, whose items are compared
 * in order.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "jigsaw/ContentCheck.h"
#include "jigsaw/menusystem/LayoutDefinition.h"
#include "jigsaw/pictures/ScenePixels.h"
#include "jigsaw/state/AssetLibrary.h"
#include "platform/ImageCodec.h"
#include "platform/io/Pack.h"
#include "support/ImageFixtures.h"
#include "support/TestPlatform.h"

namespace jigsaw {
namespace {

using support::jpegDisguising;
using support::pngClaiming;
using testing::HasSubstr;

std::string sceneOf(std::string_view layers) {
    // The type stands before the layers, so a test that replaces the first "static" in the result
    // changes the type of the scene and nothing inside its layers.
    return fmt::format("<jigsawScene name='s' type='static'>{}</jigsawScene>", layers);
}

std::string layerWith(int items, std::string_view texture, std::string_view type = "texturedquad") {
    std::string layer = "<layer>";
    for (int i = 0; i < items; ++i) {
        // The same texture is named once for each item, which lets a test multiply the pixels of
        // one picture without adding pictures to the pack.
        layer += fmt::format("<item type='{}' texture='{}'/>", type, texture);
    }
    return layer + "</layer>";
}

/// Page "p0" inserts "p1" `width` times, and so on down to a page of `width` pictures.
std::string fanOut(int width, int depth) {
    std::string pages = "<items>";
    for (int level = 0; level < depth; ++level) {
        pages += fmt::format("<layout name='p{}'>", level);
        for (int i = 0; i < width; ++i) {
            // Only the deepest page holds pictures; the others hold nothing but insertions.
            // Insertions count as items too, so fanOut(2, 5) makes p0 expand to 2 + 4 + 8 + 16 +
            // 32 = 62 items.
            pages += level + 1 < depth ? fmt::format("<layout name='p{}'/>", level + 1) : "<static asset='a'/>";
        }
        pages += "</layout>";
    }
    return pages + "</items>";
}

class Content : public testing::Test {
protected:
    /// Empty when the check lets the pack pass, else why it refuses it. The default name is of no kind that needs
    /// anything.
    std::string refusal(const platform::Pack& pack, std::string_view baseName = "extra") const {
        try {
            // Only a PackError counts as a refusal. An exception of another type leaves this
            // method and fails the test.
            ContentCheck{assets}(pack, baseName);
            return "";
        } catch (const platform::PackError& error) {
            return error.what();
        }
    }

    // The library is built from parts of the machine, so the machine has to be declared first.
    support::TestPlatform machine;
    AssetLibrary assets{machine.images(), machine.audio, machine.fonts(), machine.log};
};

TEST_F(Content, PicturesAreJudgedByTheirHeadersPackByPackAndSceneByScene) {
    const auto texts = [](std::string_view name, const std::string& text) {
        return platform::Pack::Entry{std::string(name), core::toBytes(text)};
    };
    // This picture has 4194304 pixels. A scene in a later pack may show it twice, which makes
    // exactly 8388608, but not three times. It does not add to the pixels of the later pack
    // itself.
    assets.registerPack({{{"earlier.png", pngClaiming(4096, 1024)}}});
    // A real picture of 16 by 16. It serves as it is in one case, and in another as the body of a
    // file that claims 16384 by 16384 to its decoder.
    const auto smallJpeg = machine.images().encodeJpeg(core::Image(16, 16, 0xFF808080), 70);
    // A pack may hold 16777216 pixels and a scene may decode 8388608. The menu's two pictures make
    // 3965148 + 1582560 = 5547708. One picture of 8192 by 4096 has 33554432, so the second is not
    // needed for the refusal, which names 0.png. A picture of 1024 by 1024 has 1048576 pixels:
    // eight showings land on the scene's limit and nine pass it, though the pack holds it once.
    // The page of the story fills the limit alone, so it is refused because its two layers count
    // separately.
    const struct {
        const char* what;
        platform::Pack pack;
        // The limits on particle systems and quads are counted apart. Fifteen emitters and one
        // snow make 16 systems and stand beside 64 quads, so both limits are met exactly and the
        // scene passes. The refused scenes name no texture, so that their number of items is all
        // that can be wrong. The menu that fans out is a short text, but its first page would
        // expand to ten million pictures.
        const char* refusal;
    } cases[] = {
        {"the shipped menu's pictures",
         {{{"menuAtlas.png", pngClaiming(2046, 1938)}, {"thumbs.png", pngClaiming(1680, 942)}}},
         ""},
        {"a bomb of pictures",
         {{{"0.png", pngClaiming(8192, 4096)}, {"1.png", pngClaiming(8192, 4096)}}},
         "its pictures hold more than 16777216 pixels (reached at 0.png)"},
        {"one picture shown eight times",
         {{{"0.png", pngClaiming(1024, 1024)}, texts("scene0.xml", sceneOf(layerWith(8, "0.png")))}},
         ""},
        {"one picture shown nine times",
         {{{"0.png", pngClaiming(1024, 1024)}, texts("scene0.xml", sceneOf(layerWith(9, "0.png")))}},
         "its scene scene0.xml decodes more than 8388608 pixels"},
        {"an earlier pack's picture",
         {{texts("scene3.xml", sceneOf(layerWith(2, "earlier.png") + layerWith(1, "none.png")))}},
         ""},
        {"it, shown thrice",
         {{texts("scene3.xml", sceneOf(layerWith(3, "earlier.png")))}},
         "its scene scene3.xml decodes"},
        {"a story's pages",
         {{{"s-0.png", pngClaiming(4096, 2048)}, texts("scene1.xml", sceneOf("<layer/><layer/>"))}},
         "its scene scene1.xml decodes"},
        {"a JPEG that looks small to all but its decoder",
         {{{"0.jpg", jpegDisguising(smallJpeg, 16384, 16384)}, texts("scene0.xml", sceneOf(layerWith(1, "0.jpg")))}},
         "its pictures hold more than 16777216 pixels (reached at 0.jpg)"},
        {"a small one shown in a scene of sixteen emitters and snow",
         {{{"0.jpg", smallJpeg},
           texts("scene0.xml",
                 sceneOf(layerWith(15, "0.jpg", "emitters") + layerWith(1, "", "snow") + layerWith(64, "0.jpg")))}},
         ""},
        {"a scene of seventeen",
         {{texts("scene2.xml", sceneOf(layerWith(17, "", "emitters")))}},
         "its scene scene2.xml makes more than 16 particle systems"},
        {"a scene of a quad too many",
         {{texts("scene2.xml", sceneOf(layerWith(65, "", "texturedquad")))}},
         "its scene scene2.xml makes more than 64 quads"},
        {"a menu that fans out", {{texts("menus.xml", fanOut(10, 7))}}, "page \"p0\" expands to more than 64 items"},
        {"a menu that is no XML", {{texts("menus.xml", "<items>")}}, "not well-formed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every text contains the empty string, so HasSubstr would accept any refusal here. A pack
        // that should pass needs the exact comparison.
        if (*c.refusal == '\0') {
            EXPECT_EQ(refusal(c.pack), "");
        } else {
            EXPECT_THAT(refusal(c.pack), HasSubstr(c.refusal));
        }
    }
}

platform::Pack::Entry textEntry(std::string_view name, const std::string& text) {
    return {std::string(name), core::toBytes(text)};
}

TEST_F(Content, APackMustHoldWhatItsKindNeedsInTextsOfBoundedLength) {
    // Registered before the cases run, so that a scene may show a picture that its own pack lacks.
    assets.registerPack({{{"earlier.png", pngClaiming(16, 16)}}});
    const auto picture = [](std::string_view name) {
        return platform::Pack::Entry{std::string(name), pngClaiming(16, 16)};
    };
    // Still of type static here. The case that uses it turns it into a story, whose layers then
    // ask for s-1.png and s-2.png by their sequence numbers.
    const auto story = sceneOf("<layer quality='high' sequence='1'/><layer quality='high' sequence='2'/>");
    // Makes the menu pack with one file left out. No file has an empty name, so menu("") leaves
    // out none. The maps and pictures are empty texts, which is enough here because the complete
    // pack is expected to pass with them.
    const auto menu = [&](std::string_view without) {
        platform::Pack pack;
        for (const char* name :
             {"menuAtlas.map", "menuAtlas.png", "thumbs.png", "thumbs.map", "thumbs_landscape.map"}) {
            if (name != without) {
                pack.entries.push_back(textEntry(name, ""));
            }
        }
        pack.entries.push_back(textEntry("menus.xml", "<items/>"));
        return pack;
    };
    // The base name decides what a pack must hold. Pack "0" needs scene0.xml, and having
    // scene1.xml instead does not help. What a scene shows must be a picture in its own pack or in
    // one registered before: a missing 0.jpg is refused, and so is a 0.jpg that holds plain text.
    // A story and a ripple scene ask for files that no texture attribute names, such as s-2.png
    // and s-ripples.png. The pack of sounds may be empty.
    const struct {
        const char* what;
        const char* baseName;
        platform::Pack pack;
        // For the two length limits, the scene is padded with a comment of 262144 blanks, so its
        // markup takes it past that number while it stays well-formed. The texture map is exactly
        // one byte over 1048576, and it is refused even in a pack of no special kind.
        const char* refusal;
    } cases[] = {
        {"a picture and its scene",
         "0",
         {{picture("0.jpg"), textEntry("scene0.xml", sceneOf(layerWith(1, "0.jpg")))}},
         ""},
        {"a scene that shows an earlier pack's picture",
         "4",
         {{textEntry("scene4.xml", sceneOf(layerWith(1, "earlier.png")))}},
         ""},
        {"a picture without its scene",
         "0",
         {{picture("0.jpg"), textEntry("scene1.xml", sceneOf(""))}},
         "it lacks scene0.xml, the scene of its picture"},
        {"a scene without its picture",
         "0",
         {{textEntry("scene0.xml", sceneOf(layerWith(1, "0.jpg")))}},
         "its scene scene0.xml shows 0.jpg, which is no picture of it or before it"},
        {"a picture that is none",
         "0",
         {{textEntry("0.jpg", "text"), textEntry("scene0.xml", sceneOf(layerWith(1, "0.jpg")))}},
         "shows 0.jpg, which is no picture"},
        {"a story without its second page",
         "1",
         {{picture("s-1.png"), textEntry("scene1.xml", core::replaceFirst(story, "static", "story"))}},
         "shows s-2.png"},
        {"ripples without their ripples",
         "7",
         {{picture("s-background.png"),
           textEntry("scene7.xml", core::replaceFirst(sceneOf("<layer/>"), "static", "ripple"))}},
         "shows s-ripples.png"},
        {"a scene that is no XML",
         "0",
         {{picture("0.jpg"), textEntry("scene0.xml", "<jigsawScene>")}},
         "its scene scene0.xml is not well-formed XML"},
        {"a scene too long to parse",
         "0",
         {{picture("0.jpg"),
           textEntry("scene0.xml", sceneOf(layerWith(1, "0.jpg") + "<!--" + std::string(262144, ' ') + "-->"))}},
         "its scene0.xml holds more than 262144 bytes, the most that a scene may"},
        {"a texture map too long to parse",
         "extra",
         {{textEntry("thumbs.map", std::string(1048577, '\n'))}},
         "its thumbs.map holds more than 1048576 bytes, the most that a texture map may"},
        {"the menus' files", "menu", menu(""), ""},
        {"the menus without the landscape thumbnails' map", "menu", menu("thumbs_landscape.map"),
         "it lacks thumbs_landscape.map, which the menus need"},
        {"sounds, which may be silent", "sounds", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.refusal == '\0') {
            EXPECT_EQ(refusal(c.pack, c.baseName), "");
        } else {
            EXPECT_THAT(refusal(c.pack, c.baseName), HasSubstr(c.refusal));
        }
    }
}

std::string repeat(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

TEST(MenuLayout, APageExpandsToABoundedNumberOfItemsAndSelectors) {
    // Inserting a page that is being laid out already adds only the reference: "y" holds 11 items within "x", and 22
    // within "b".
    const auto cycle = [](int items) {
        // Page "b" counts the insertion of "y", the 22 items within it and its own pictures: 1 +
        // 22 + 41 = 64 passes, and with 42 it is 65. If the 11 counted for "y" inside "x" were
        // used again here, 42 would pass, so a count must not be carried from one place to
        // another.
        return fmt::format(
            "<items><menu name='a'><layout name='x'/></menu><menu name='b'><layout name='y'/>{}</menu>"
            "<layout name='x'><layout name='y'/>{}</layout><layout name='y'><layout name='x'/>{}</layout>"
            "</items>",
            repeat("<static/>", items), repeat("<static/>", 10), repeat("<static/>", 10));
    };
    // Each insertion of "s" brings two level selectors to the one of "a".
    const auto selectors = [](int insertions) {
        // One insertion gives three selectors and two give five. The pages stay far below 64
        // items, so it is the selectors that cause the refusal.
        return fmt::format("<items><menu name='a'>{}<selectLevel/></menu><layout name='s'>{}</layout></items>",
                           repeat("<layout name='s'/>", insertions), repeat("<selectLevel/>", 2));
    };
    // The limit is 64 items for a page, insertions included. fanOut(7, 2) makes 7 + 49 = 56 and
    // passes, while fanOut(8, 2) makes 8 + 64 = 72. With a single level there is nothing but
    // pictures, so 64 passes and 65 does not. fanOut(2, 6) reaches 126. No menu inserts the pages
    // of fanOut, and they are held to the limit all the same.
    const struct {
        std::string pages;
        bool refused;
    } cases[] = {{selectors(1), false},  {selectors(2), true},  {fanOut(7, 2), false}, {fanOut(8, 2), true},
                 {fanOut(64, 1), false}, {fanOut(65, 1), true}, {fanOut(2, 5), false}, {fanOut(2, 6), true},
                 {cycle(41), false},     {cycle(42), true}};
    const core::Log log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages);
        if (c.refused) {
            EXPECT_THROW((void)readLayouts(c.pages, log), std::runtime_error);
        } else {
            EXPECT_NO_THROW((void)readLayouts(c.pages, log));
        }
    }
}

/// An item as "asset", "asset action", "on/off linkage", "+inserted page" or "selectLevel".
std::string describe(const ItemDefinition& item) {
    if (const auto* button = dynamic_cast<const ButtonItemDefinition*>(&item)) {
        // The blank is added even when the action is empty, which is why some expected texts, such
        // as "ad_next_game_button ", end in one.
        return button->asset + " " + button->action;
    }
    if (const auto* bar = dynamic_cast<const ProgressBarItemDefinition*>(&item)) {
        return bar->asset + " " + bar->linkage;
    }
    if (const auto* toggle = dynamic_cast<const ToggleButtonItemDefinition*>(&item)) {
        return toggle->onAsset + "/" + toggle->offAsset + " " + toggle->linkage;
    }
    if (dynamic_cast<const LayoutItemDefinition*>(&item)) {
        return "+" + item.name;
    }
    // What none of the casts recognises is described by its asset alone, so a new type of item
    // would look like a picture in the expected lists.
    return dynamic_cast<const SelectLevelItemDefinition*>(&item) ? "selectLevel" : item.asset;
}

TEST(MenuLayout, TheShippedPagesHoldTheirItemsAndNoMore) {
    const struct {
        const char* page;
        const char* script;
        // In the order in which the page lists them. An inserted page stays a single entry here,
        // such as "+advert", and its own items are expected under its own name.
        std::vector<std::string> items;
    } pages[] = {
        {"root",
         "mainMenu",
         {"background", "menu_background", "+advert", "play_button setMenu difficulty", "more_games_button more_games",
          "tarnwick_button tarnwick", "quit_button quit", "load_button loadGame",
          "sounds_on_button/sounds_off_button sounds", "music_on_button/music_off_button music"}},
        {"difficulty",
         "",
         {"background", "menu_background", "+advert", "easy_button setDifficulty easy; setMenu selectJigsaw",
          "medium_button setDifficulty medium; setMenu selectJigsaw",
          "hard_button setDifficulty hard; setMenu selectJigsaw",
          "expert_button setDifficulty expert; setMenu selectJigsaw"}},
        {"selectJigsaw", "", {"background", "menu_background_tall", "select_level_text", "selectLevel"}},
        {"jigsawCreate",
         "createJigsaw",
         {"background", "menu_background_tall", "creating_jigsaw_text", "progress_background",
          "progress_foreground create"}},
        {"game",
         "game",
         {"game_menu_background", "game_sound_icon_on/game_sound_icon_off music", "game_save_icon saveAndQuit"}},
        {"win",
         "winPage",
         {"background", "menu_background", "expert_win", "hard_win", "medium_win", "easy_win", "+advert",
          "+emailSubmitter", "main_menu_button setMenu root"}},
        {"advert", "advertBox", {"advert_box", "ad_placeholder", "ad_next_game_button "}},
        {"emailSubmitter", "emailSubmitter", {"email_text", "email_box", "email_submit_button ", "email_thanks"}},
    };
    const platform::Pack menu = platform::Pack::load(PACKS_FOLDER "/landscape/menu.pak");
    // Points into the pack, which has to live until the text has been read.
    const core::Bytes* xml = menu.find("menus.xml");
    ASSERT_NE(xml, nullptr);
    const core::Log log;
    const Layouts layouts = readLayouts(core::asText(*xml), log);
    // The loop below looks up expected pages only, so a page too many would go unnoticed without
    // this.
    EXPECT_EQ(layouts.size(), std::size(pages));
    for (const auto& expected : pages) {
        SCOPED_TRACE(expected.page);
        const auto found = layouts.find(expected.page);
        ASSERT_NE(found, layouts.end());
        EXPECT_EQ(found->second.script, expected.script);
        std::vector<std::string> items;
        for (const auto& item : found->second.assets) {
            items.push_back(describe(*item));
        }
        EXPECT_EQ(items, expected.items);
    }
}

}  // namespace
}  // namespace jigsaw
