/*
 * Builds small stages, paints them into images and compares exact pixels or the box around one
 * colour; the font tests measure text directly. Scales, offsets and colours are chosen so that
 * edges fall on whole pixels where exact boxes are expected. Pixels hold alpha, red, green and
 * blue from the highest byte down, with the colours multiplied by alpha.
 */
#include <gtest/gtest.h>

#include "core/Text.h"
#include "desktop/paint/Painter.h"
#include "platform/display/Picture.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/io/Files.h"

namespace {

using core::Pixel;
using core::Rect;
using namespace platform;

constexpr Pixel RED = 0xFFFF0000;
constexpr Pixel BLUE = 0xFF0000FF;

class Painter : public testing::Test {
protected:
    core::Image paint(const Rect& area = {0, 0, 200, 100}) { return desktop::paintStage(*stage, fonts, area); }

    /// The box around the pixels of exactly this value.
    Rect extentOf(Pixel value) {
        const auto image = paint();
        Rect extent;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                extent = image.pixel(x, y) == value ? extent.united({1.0 * x, 1.0 * y, 1, 1}) : extent;
            }
        }
        return extent;
    }

    // Text fields on the stage are made with these fonts, so they are declared first and destroyed
    // last.
    desktop::PangoFonts fonts;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(core::Size{200, 100});
};

TEST_F(Painter, PlacesNestedNodesAndFadesAGroupAsOne) {
    const auto group = stage->add<Container>();
    group->setPosition({10, 20});
    group->setScale({2, 3});
    group->add<Shape>(Rect{0, 0, 10, 10}, Colour{0xFF0000});
    const auto picture = group->add<Picture>(std::make_shared<core::Image>(8, 8, BLUE));
    picture->setPosition({5, 5});
    picture->setSize({4, 4});
    // Either of these two would cover the whole stage if it were painted.
    stage->add<Shape>(Rect{0, 0, 200, 100}, Colour{})->setVisible(false);
    stage->add<Shape>(Rect{0, 0, 200, 100}, Colour{})->setScale({0, 1});
    EXPECT_EQ(extentOf(RED), (Rect{10, 20, 20, 30}));
    // The picture's corner (5, 5) scales to (10, 15) and moves by (10, 20) to (20, 35); its size
    // of 4 by 4 becomes 8 by 12.
    EXPECT_EQ(extentOf(BLUE), (Rect{20, 35, 8, 12}));

    group->setAlpha(0.2);
    // An alpha of 0.2 is 51, or 0x33. Red lies beneath the picture here and would show through if
    // the children were faded one by one.
    EXPECT_EQ(paint().pixel(22, 40), 0x33000033);
}

TEST_F(Painter, DrawsRoundedGradientsOutlinesAndLines) {
    const auto shape = stage->add<Shape>();
    shape->draw(Box{.rect = {10, 10, 80, 80},
                    .gradient = {{0.25, {0xFF0000}}, {0.75, {0x0000FF}}},
                    .outline = Stroke{4, {0x00FF00}},
                    .cornerRadius = 20});
    shape->draw(Line{{100, 50}, {150, 50}, {2, {0xFFFFFF}}});
    const auto image = paint();
    // This is inside the box's rectangle but outside its rounded corner.
    EXPECT_EQ(image.pixel(11, 11), 0);
    // The gradient runs downwards over y 10 to 90, so it is plain red above y 30 and plain blue
    // below y 70.
    EXPECT_EQ(image.pixel(50, 20), RED);
    EXPECT_EQ(image.pixel(50, 80), BLUE);
    // The outline is centred on the edge, so 2 of its 4 pixels lie outside: 10 becomes 8 and 80
    // becomes 84.
    EXPECT_EQ(extentOf(0xFF00FF00), (Rect{8, 8, 84, 84}));
    EXPECT_EQ(extentOf(0xFFFFFFFF), (Rect{100, 49, 50, 2}));
}

TEST_F(Painter, CastsShadowsBehindInsideOrInsteadOfANode) {
    const struct {
        bool inner, knockout;
        Rect node, shadow;
    } cases[] = {{false, false, {20, 20, 40, 40}, {60, 20, 10, 40}},
                 {false, true, {}, {60, 20, 10, 40}},
                 {true, false, {30, 20, 30, 40}, {20, 20, 10, 40}},
                 {true, true, {}, {20, 20, 10, 40}}};
    const auto box = stage->add<Shape>(Rect{10, 10, 20, 20}, Colour{0xFF0000});
    box->setScale({2, 2});
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        box->setShadows({{.colour = {0x0000FF},
                          .angleDegrees = 0,
                          .distance = 5,
                          .blurX = 0,
                          .blurY = 0,
                          .inner = c.inner,
                          .knockout = c.knockout}});
        EXPECT_EQ(extentOf(RED), c.node);
        EXPECT_EQ(extentOf(BLUE), c.shadow);
    }
}

TEST_F(Painter, PaintsAnyPartExactlyAsItIsInTheWhole) {
    const auto label = stage->add<TextField>(fonts, TextFormat{.size = 40, .colour = 0xFFFFFF}, "Jigsaw");
    // Fractions make the glyph edges and the shadow depend on exact positions, so any rounding
    // relative to the painted area would show.
    label->setPosition({20.3, 20.6});
    label->setShadows({{.distance = 6, .blurX = 8, .blurY = 8}, {.colour = {0xFF0000}, .strength = 2}});
    const auto whole = paint();
    // The point lies inside the part compared below, so that comparison is not between empty
    // images.
    EXPECT_GT(whole.pixel(70, 72) >> 24U, 0) << "the blurred shadow";
    const auto part = paint({61, 55, 30, 30});
    for (int y = 0; y < part.height(); ++y) {
        ASSERT_TRUE(std::ranges::equal(part.row(y), whole.row(55 + y).subspan(61, 30))) << y;
    }
}

TEST_F(Painter, ClipsTextToItsFieldAndShowsCaretAndSelection) {
    const auto field = stage->add<TextField>(fonts, TextFormat{.size = 40, .colour = 0xFF0000}, "HHHHHHHHHH");
    field->setSize({100, 60});
    // The blue letter comes after text that already overflows the field, so none of it may appear.
    field->appendText("H", TextFormat{.size = 40, .colour = 0x0000FF});
    EXPECT_GT(extentOf(RED).right(), 80);
    EXPECT_LE(extentOf(RED).right(), 100);
    EXPECT_TRUE(extentOf(BLUE).empty());

    field->mode = TextField::Mode::Editable;
    field->setText("");
    stage->setFocus(field.get());
    // With no text left, the only red is the caret.
    EXPECT_EQ(extentOf(RED).width, 1);
    EXPECT_GT(extentOf(RED).height, 40);

    field->setText("HH");
    stage->sendPointer(PointerEvent::Phase::Down, 0, {3, 20});
    stage->sendPointer(PointerEvent::Phase::Move, 0, {33, 20});
    // The selection ends at the boundary between letters nearest to the pointer, not at x 33
    // itself.
    EXPECT_LT(extentOf(0xFFFFFFFF).right(), 33);
    EXPECT_GT(extentOf(0xFFFFFFFF).width, 15);
}

TEST_F(Painter, MeasuresWrapsAndFindsCharacters) {
    TextBlock block{.text = "één twee", .format = {.font = "Courier New", .size = 20}};
    // A block without text still measures one line high.
    const double line = fonts.measure({.format = block.format}).height;
    EXPECT_EQ(fonts.measure(block), (core::Size{8 * 12, line}));
    // Indexes count bytes and each "é" takes two, so index 4 is after two characters of 12 pixels,
    // at x 24.
    EXPECT_EQ(fonts.caretAt(block, 4), (Rect{24, 0, 0, line}));
    // 21 is nearer to the boundary at 24 than to the one at 12, which gives byte 4.
    EXPECT_EQ(fonts.indexAt(block, {21, 5}), 4);
    EXPECT_EQ(fonts.indexAt(block, {1e30, 5}), block.text.size());
    // Five characters fit in 60 pixels, so the second word moves to a new line.
    block.wrapWidth = 60;
    EXPECT_EQ(fonts.measure(block).height, 2 * line);
}

TEST_F(Painter, UsesARegisteredFontByItsFamily) {
    auto file = readFile("/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf").value();
    const auto rename = [&](std::string_view from, std::string_view to) {
        // Both names have the same length, so the offsets within the font file stay valid.
        file = core::toBytes(core::replaceAll(core::asText(file), from, to));
    };
    rename("Liberation", "Zzberation");
    // Font files also store names in UTF-16, with a zero byte between these letters. The lengths
    // are explicit because a C string would end at the first zero.
    rename({"L\0i\0b\0e", 7}, {"Z\0z\0b\0e", 7});
    const TextBlock block{.text = "iiii", .format = {.font = "Zzberation Mono", .size = 20}};
    // Shows that the fallback font has another width, without which the last check would prove
    // nothing.
    EXPECT_NE(fonts.measure(block).width, 4 * 12);
    EXPECT_FALSE(fonts.registerFont(core::asBytes("no font")));
    EXPECT_TRUE(fonts.registerFont(file));
    EXPECT_EQ(fonts.measure(block).width, 4 * 12);
}

}  // namespace
