/*
 * Draws small frames through the GPU context and checks the window's pixels, the number of frames
 * really drawn and the count of live GPU objects. The fixture makes a window of 200 x 100, waits
 * for the context and builds one program and three textures, from which the draw helpers compose a
 * blue picture with a red quarter. Tests change one thing at a time, present again and compare. A
 * lost context makes all resources useless, so build has to run again before anything but a clear
 * shows. Each test also ends by requiring that no error was logged.
 */
#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "desktop/gpu/GlContext.h"
#include "platform/display/Shape.h"
#include "platform/gpu/GpuContext.h"
#include "support/TestPlatform.h"

namespace {

using core::Pixel;
using platform::BlendFactor;

constexpr Pixel BLACK = 0xFF000000;
constexpr Pixel RED = 0xFFFF0000;
constexpr Pixel GREEN = 0xFF00FF00;
constexpr Pixel BLUE = 0xFF0000FF;
constexpr platform::GpuMatrix WHOLE{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// Rows come first, so the fourth and eighth numbers are the shift. Here x from -1 to 1 becomes -1
// to 0 and y becomes 0 to 1, the top-left quarter, as y points up in clip space.
constexpr platform::GpuMatrix TOP_LEFT{0.5, 0, 0, -0.5, 0, 0.5, 0, 0.5, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr platform::GpuMatrix BOTTOM_RIGHT{0.5, 0, 0, 0.5, 0, 0.5, 0, -0.5, 0, 0, 1, 0, 0, 0, 0, 1};
// The position is fed with two numbers; GL fills in z as 0 and w as 1.
constexpr std::string_view VERTEX_SHADER =
    "attribute vec4 attribute0; attribute vec2 attribute1; uniform mat4 matrix; varying vec2 uv;"
    "void main() { gl_Position = matrix * attribute0; uv = attribute1; }";
constexpr std::string_view FRAGMENT_SHADER =
    "precision mediump float; uniform sampler2D texture0; uniform vec4 constant; varying vec2 uv;"
    "void main() { gl_FragColor = texture2D(texture0, uv) + constant; }";

class Compositor : public testing::Test, public support::TestPlatform {
protected:
    Compositor() : TestPlatform(core::Size{200, 100}) {
        gpu.requestContext();
        // The context arrives through the loop and not from the request itself, so it may not be
        // used before this returns.
        settle();
    }

    // There has to be a context: after a loss the pointer is null until the loop has run.
    platform::GpuContext& context() { return *gpu.context(); }

    // Also called a second time after a loss. Each assignment makes the new resource before it
    // frees the one it replaces.
    void build() {
        context().configureBackBuffer(200, 100, 0);
        context().setErrorChecking(true);
        program = context().createProgram(VERTEX_SHADER, FRAGMENT_SHADER);
        red = context().createTexture(core::Image(2, 2, RED));
        green = context().createTexture(core::Image(2, 2, GREEN));
        target = context().createEmptyTexture(32, 32);
    }

    /// Builds its buffers anew each time, as a mesh that is rebuilt in every frame does.
    void draw(const platform::GpuTexture& texture, const platform::GpuMatrix& matrix = TOP_LEFT) {
        // Four numbers make a vertex: the position at offset 0 and the texture coordinates at
        // offset 2. Both buffers die when draw returns, before the frame is presented, so the
        // context may not depend on them by then.
        const auto vertexBuffer = context().createVertexBuffer(vertices, 4);
        const auto indexBuffer = context().createIndexBuffer(indices);
        context().setProgram(program.get());
        context().setTexture(0, &texture);
        context().setVertexAttribute(0, vertexBuffer.get(), 0, 2);
        context().setVertexAttribute(1, vertexBuffer.get(), 2, 2);
        context().setMatrix(matrix);
        context().drawTriangles(*indexBuffer);
    }

    void drawIntoTarget(const platform::GpuTexture& texture, const platform::GpuMatrix& matrix) {
        context().setRenderTarget(target.get());
        draw(texture, matrix);
        // Without this later draws would go on landing in the texture.
        context().setRenderTarget(nullptr);
    }

    /// A blue picture whose top-left quarter is red.
    void showFrame() {
        context().clear(0, 0, 1, 1);
        draw(*red);
        context().present();
    }

    void SetUp() override { build(); }
    void TearDown() override { EXPECT_EQ(log.errors, std::vector<std::string>{}); }

    std::vector<float> vertices{-1, 1, 0, 0, 1, 1, 1, 0, -1, -1, 0, 1, 1, -1, 1, 1};
    // Two triangles share the edge between vertices 1 and 2. Four vertices make 3 the highest
    // index allowed.
    std::vector<std::uint16_t> indices{0, 1, 2, 2, 1, 3};
    std::unique_ptr<platform::GpuProgram> program;
    // Members are destroyed before the base class, so these are freed while the platform's GPU
    // still exists.
    std::unique_ptr<platform::GpuTexture> red, green, target;
};

TEST_F(Compositor, ShowsTheTreeOverThePictureOverTheBackground) {
    stage().setBackgroundColour(0x123456);
    // Smaller than the window, so the picture ends at (159, 79) and a strip of background shows
    // right of it and below. Its red quarter ends at (79, 39).
    context().configureBackBuffer(160, 80, 0);
    showFrame();
    // The veil covers 70 to 89 by 30 to 49 and so lies over red at its first corner and blue at
    // its last. An alpha of 0.2 leaves 0.8 x 255 = 204, or 0xCC, of what is below and adds 51, or
    // 0x33, of green.
    const auto veil = stage().add<platform::Shape>(core::Rect{70, 30, 20, 20}, platform::Colour{0x00FF00, 0.2});
    const auto shown = screenshot();
    EXPECT_EQ(shown.pixel(5, 5), RED);
    EXPECT_EQ(shown.pixel(159, 79), BLUE);
    EXPECT_EQ(shown.pixel(160, 79), 0xFF123456);
    EXPECT_EQ(shown.pixel(159, 80), 0xFF123456);
    EXPECT_EQ(shown.pixel(70, 30), 0xFFCC3300);
    EXPECT_EQ(shown.pixel(89, 49), 0xFF0033CC);
    EXPECT_EQ(shown.pixel(90, 50), BLUE);

    // Moves the rectangle, whose own corner is (70, 30), to the window's corner.
    veil->setPosition({-70, -30});
    EXPECT_EQ(screenshot().pixel(70, 30), RED);
    EXPECT_EQ(screenshot().pixel(5, 5), 0xFFCC3300);
    veil->removeFromParent();
    gpu.disposeContext();
    // With the context disposed of, the picture goes and the background fills the window.
    EXPECT_EQ(screenshot(), core::Image(200, 100, 0xFF123456));
}

TEST_F(Compositor, DrawsAFrameOnlyWhenSomethingHasChanged) {
    std::shared_ptr<platform::Shape> shape;
    // The changes build on one another and have to stay in order: the shape that one entry hides
    // was added by the entry before it.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"first", [] {}},
        {"vertex", [&] { vertices[0] = -0.5; }},
        {"index", [&] { indices[5] = 0; }},
        {"texture", [&] { red = context().createTexture(core::Image(2, 2, BLACK)); }},
        {"constant", [&] { context().setFragmentConstant({0, 1, 0, 0}); }},
        {"blend", [&] { context().setBlendFactors(BlendFactor::One, BlendFactor::One); }},
        {"back buffer", [&] { context().configureBackBuffer(100, 100, 0); }},
        {"background", [&] { stage().setBackgroundColour(1); }},
        {"node", [&] { shape = stage().add<platform::Shape>(core::Rect{0, 0, 5, 5}, platform::Colour{}); }},
        {"node hidden", [&] { shape->setVisible(false); }},
        {"window", [&] { resizeWindow({300, 100}); }},
        {"exposed", [&] { gpu.expose(); }},
        {"read back", [&] { context().readBackBuffer(); }},
    };
    for (const auto& [name, change] : changes) {
        const int before = gpu.framesDrawn();
        change();
        showFrame();
        showFrame();
        showFrame();
        // Three equal frames follow each change and one is drawn. As draw makes new buffers each
        // time, frames have to be compared by what the buffers hold and not by which buffers they
        // are.
        EXPECT_EQ(gpu.framesDrawn(), before + 1) << name;
    }
}

// The software driver frees what a deleted texture held only once it has drawn two frames without it.
TEST_F(Compositor, DrawsOnceMoreWhenFramesStopAfterOneThatLetGoOfATexture) {
    using namespace std::chrono_literals;
    showFrame();
    const int before = gpu.framesDrawn();
    // The frame after this is the first without the old texture. No more are presented, so one
    // extra frame has to come by itself while time passes, and then no other.
    red = context().createTexture(core::Image(2, 2, GREEN));
    showFrame();
    EXPECT_EQ(gpu.framesDrawn(), before + 1);
    runFor(1s);
    EXPECT_EQ(gpu.framesDrawn(), before + 2);
    runFor(1s);
    EXPECT_EQ(gpu.framesDrawn(), before + 2) << "once";

    // Frames that keep coming are enough.
    red = context().createTexture(core::Image(2, 2, RED));
    showFrame();
    context().clear(0, 0, 1, 1);
    // A second frame that differs from the one before it. Two are now drawn without the old
    // texture, so the count stops at 4 with no extra one.
    draw(*green);
    context().present();
    runFor(1s);
    EXPECT_EQ(gpu.framesDrawn(), before + 4);
    EXPECT_EQ(screenshot().pixel(5, 5), GREEN);
}

TEST_F(Compositor, FollowsARenderTargetThatChangesAndRestsWithOneThatDoesNot) {
    const auto show = [&](const platform::GpuTexture& source) {
        drawIntoTarget(source, TOP_LEFT);
        // The target covers the whole back buffer, so no clear is needed before it.
        draw(*target, WHOLE);
        context().present();
    };
    show(*red);
    show(*red);
    // The second round repeats the first exactly, the draw into the target included, and is not
    // drawn.
    EXPECT_EQ(gpu.framesDrawn(), 1);
    EXPECT_EQ(screenshot().pixel(10, 10), RED);
    EXPECT_EQ(screenshot().pixel(10, 90), BLACK);
    show(*green);
    EXPECT_EQ(screenshot().pixel(10, 10), GREEN);

    // The same commands give new pixels when they add to what the target holds.
    const auto dim = context().createTexture(core::Image(1, 1, 0xFF100000));
    context().setBlendFactors(BlendFactor::One, BlendFactor::One);
    for (int frame = 0; frame < 3; ++frame) {
        show(*dim);
    }
    // Each frame adds 0x10 of red to the target, so three that were skipped as equal would show
    // too little. The back buffer is drawn with the same blending; had it kept its pixels from
    // frame to frame, red would be 0x10 + 0x20 + 0x30 = 0x60.
    EXPECT_EQ(screenshot().pixel(10, 10), 0xFF30FF00);
}

TEST_F(Compositor, ShowsEachStateOfATargetThatIsUsedTwiceInAFrame) {
    drawIntoTarget(*red, WHOLE);
    draw(*target, TOP_LEFT);
    // The target is refilled before the frame is finished. The first draw has to keep the red it
    // saw, so the commands may not be reordered or the target read late.
    drawIntoTarget(*green, WHOLE);
    draw(*target, BOTTOM_RIGHT);
    const auto picture = context().readBackBuffer();
    EXPECT_EQ(picture.pixel(10, 10), RED);
    EXPECT_EQ(picture.pixel(190, 90), GREEN);
}

TEST_F(Compositor, StretchesPictureAndTreeTogetherAndMapsThePointerBack) {
    using platform::ScaleMode;
    using platform::StageAlign;
    // The window is twice as wide and four times as high as the stage. ExactFit scales by 2 and 4,
    // giving (200, 200). NoBorder takes 4 for both and makes 800 x 400: centred, 200 are cut off
    // on the left and 400 - 200 = 200 remains, while at the left edge x stays 400.
    const struct {
        ScaleMode mode;
        StageAlign align;
        /// Where the stage's point (100, 50) lies in a window of 400 x 400.
        core::Point centre;
    } cases[] = {{ScaleMode::NoScale, StageAlign::TopLeft, {100, 50}},
                 {ScaleMode::ExactFit, StageAlign::TopLeft, {200, 200}},
                 {ScaleMode::NoBorder, StageAlign::BottomCentre, {200, 200}},
                 {ScaleMode::NoBorder, StageAlign::TopLeft, {400, 200}}};
    resizeWindow({400, 400});
    showFrame();
    int clicks = 0;
    // The button's top-right corner is the stage's point (100, 50), which is also the corner of
    // the red quarter, so one point tests picture, tree and pointer together.
    const auto button = stage().add<platform::Shape>(core::Rect{90, 50, 10, 10}, platform::Colour{0x00FF00});
    const auto counting = button->clicked.connect([&](auto&) { ++clicks; });
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        stage().setScaleMode(c.mode);
        stage().setAlign(c.align);
        const auto shown = screenshot();
        const int x = static_cast<int>(c.centre.x);
        const int y = static_cast<int>(c.centre.y);
        EXPECT_EQ(shown.pixel(x - 1, y - 1), RED);
        EXPECT_EQ(shown.pixel(x - 1, y), GREEN);
        // At the largest scale the button is 40 wide, so 50 to the left is past it and below the
        // red.
        EXPECT_EQ(shown.pixel(x - 50, y), BLUE);
        clicks = 0;
        click(c.centre + core::Point{-1, -1});
        EXPECT_EQ(clicks, 0);
        click(c.centre + core::Point{-1, 0});
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(Compositor, GivesTheSamePixelsOnceALostContextHasBeenRefilled) {
    stage().add<platform::Shape>(core::Rect{150, 0, 10, 10}, platform::Colour{0x00FF00});
    showFrame();
    const auto before = screenshot();
    // The program and three textures; the buffers of the draw are already gone.
    EXPECT_EQ(gpu.liveObjects(), 4);
    int announcements = 0;
    const auto counting = gpu.contextCreated.connect([&] { ++announcements; });

    gpu.loseContext();
    EXPECT_EQ(gpu.context(), nullptr);
    settle();
    EXPECT_EQ(announcements, 1);
    // The fixture still holds the four old resources, but they no longer count.
    EXPECT_EQ(gpu.liveObjects(), 0);
    showFrame();
    EXPECT_EQ(screenshot().pixel(5, 5), BLUE) << "resources of the lost context draw nothing";

    // The old resources go after the new ones, which have the same GL names, are made.
    build();
    // Freeing an old resource by its name now would delete the new one that has the same name, and
    // the picture would differ.
    showFrame();
    EXPECT_EQ(screenshot(), before);
}

TEST_F(Compositor, BuildsTheDriversCodeOnlyInFramesThatMayAndShowsNothingOfIt) {
    constexpr int ENOUGH_FRAMES = 100;
    showFrame();
    const core::Image before = screenshot();
    ASSERT_TRUE(gpu.warmingUp());

    // While warming up is not allowed, no number of frames may finish it.
    gpu.allowWarmUp(false);
    for (int frame = 0; frame < ENOUGH_FRAMES; ++frame) {
        showFrame();
    }
    EXPECT_TRUE(gpu.warmingUp()) << "frames that may not spend time on it built some";

    gpu.allowWarmUp(true);
    // The limit makes the test fail, not hang, if warming up never ends.
    for (int frame = 0; frame < ENOUGH_FRAMES && gpu.warmingUp(); ++frame) {
        showFrame();
    }
    EXPECT_FALSE(gpu.warmingUp());
    EXPECT_EQ(screenshot(), before);
}

TEST_F(Compositor, HandsOutAProgramThatWasExpectedWithTheDriversCodeBuiltForIt) {
    constexpr int ENOUGH_FRAMES = 100;
    const auto warmUp = [&] {
        for (int frame = 0; frame < ENOUGH_FRAMES && gpu.warmingUp(); ++frame) {
            showFrame();
        }
        return !gpu.warmingUp();
    };
    // The start-up work has to be over first, so that warming up again can come only from the
    // expected program.
    ASSERT_TRUE(warmUp());
    const core::Image before = screenshot();
    const int objects = gpu.liveObjects();
    const auto& gl = dynamic_cast<const desktop::GlContext&>(context());
    // Cuts the 11 characters of " + constant". The source is a new one for the driver, yet gives
    // the same pixels as long as the constant is zero.
    const std::string plain = std::string(FRAGMENT_SHADER).replace(FRAGMENT_SHADER.find(" + constant"), 11, "");

    context().expectProgram(VERTEX_SHADER, plain);
    context().expectProgram(VERTEX_SHADER, plain);
    context().expectProgram(VERTEX_SHADER, "nonsense");
    // Asking twice counts once, and source that does not compile is dropped without an exception
    // or a logged error. It throws when it is really created, at the end.
    EXPECT_EQ(gl.programsAhead(), 1);
    EXPECT_EQ(gpu.liveObjects(), objects) << "expecting makes no resource";
    EXPECT_TRUE(gpu.warmingUp());
    ASSERT_TRUE(warmUp());

    program = context().createProgram(VERTEX_SHADER, plain);
    EXPECT_EQ(gl.programsAhead(), 0) << "the program built ahead is the one handed out";
    showFrame();
    EXPECT_EQ(screenshot(), before);
    EXPECT_THROW(context().createProgram(VERTEX_SHADER, "nonsense"), platform::GpuError);
}

TEST_F(Compositor, RefusesBadResourcesAndSkipsDrawsThatWouldReadPastThem) {
    EXPECT_THROW(context().createTexture(core::Image()), platform::GpuError);
    EXPECT_THROW(context().createTexture(core::ChannelImage()), platform::GpuError);
    EXPECT_THROW(context().createEmptyTexture(1 << 20, 1), platform::GpuError);
    EXPECT_THROW(context().createVertexBuffer({}, 5), platform::GpuError);
    EXPECT_THROW(context().createCompressedTexture(core::Bytes(7), 4, 4), platform::GpuError);
    EXPECT_THROW(context().createProgram("nonsense", ""), platform::GpuError);
    // One past the last of the four vertices. The whole draw is skipped, so the blue of the clear
    // remains.
    indices[0] = 4;
    showFrame();
    EXPECT_EQ(screenshot(), core::Image(200, 100, BLUE));
}

}  // namespace
