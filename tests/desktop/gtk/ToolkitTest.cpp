/*
 * Drives real web views and file dialogs on a virtual display, with clicks and wheel turns sent to
 * the stage and keys sent by xdotool. View signals are turned into strings in `events`, which
 * nextEvent() waits for and empties, while pixels are read from screenshots. The views and dialogs
 * come from a toolkit that is loaded from a plug-in, and the last test does without that plug-in.
 */
#include <cstdlib>

#include <gmock/gmock.h>

#include "desktop/system/Places.h"
#include "desktop/toolkit/LazyToolkit.h"
#include "platform/io/Files.h"
#include "standin/StandInServices.h"
#include "support/TestPlatform.h"
#include "system_support/VirtualDisplay.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

constexpr core::Pixel RED = 0xFFFF0000;
constexpr core::Pixel BLUE = 0xFF0000FF;
constexpr auto PAGE = R"(<title>Games</title><style>body { margin: 0 } a { display: block; height: 50px }</style>
    <a style="background: red" href="https://outside.example/game"></a>
    <a href="https://outside.example/new" target="_blank"></a>
    <a onclick="location = 'close://now'"></a>
    <a href="/second"></a>
    <div style="height: 3000px; background: blue"></div>)";

/// GTK cannot let go of its display, and ends the process when that goes: one serves every test, to the very end.
const support::VirtualDisplay& display() {
    // Allocated and never deleted, so no destructor takes the display away at exit.
    static const auto* const DISPLAY = new support::VirtualDisplay;
    return *DISPLAY;
}

class Toolkit : public testing::Test, public support::TestPlatform {
protected:
    // These variables must be set before GTK starts. The toolkit member already exists by now, so
    // this relies on it loading GTK only when it is first used. They keep the user's home,
    // settings, accessibility bus and session bus out of the tests.
    Toolkit() : TestPlatform(core::Size{500, 400}) {
        setenv("DISPLAY", display().name().c_str(), 1);
        setenv("HOME", folders.documents.c_str(), 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    // The stage in the base class shares ownership of the view and would otherwise keep it alive
    // after the toolkit member is gone.
    ~Toolkit() override { close(); }

    void open(platform::WebViews& views) {
        view = views.create({400, 300});
        view->setPosition({100, 100});
        stage().addChild(view);
        listeners += view->completed.connect([this] { events.push_back("completed " + view->location()); });
        listeners += view->failed.connect([this](const auto&) { events.emplace_back("failed"); });
    }

    void close() {
        stage().removeChildren();
        view.reset();
    }

    // Events that arrived together are joined, so an unexpected extra one makes the comparison
    // fail instead of passing unnoticed.
    std::string nextEvent() {
        EXPECT_TRUE(pollUntil([this] { return !events.empty(); }));
        return core::join(std::exchange(events, {}), " and ");
    }

    bool shows(core::Pixel colour) {
        // The point lies 20 pixels inside the view's top left corner, which is at (100, 100).
        return pollUntil([&] { return screenshot().pixel(120, 120) == colour; });
    }

    /// A dialog drops the keys that come while it is still unfolding, so this gives them again until it closes.
    bool answer(const core::Request& dialog, std::string_view title, const std::vector<std::string>& keys) {
        const auto closesAfter = [&](const std::vector<std::string>& input, std::chrono::seconds patience) {
            display().xdotool(input);
            return pollUntil([&] { return !dialog.active(); }, patience);
        };
        EXPECT_TRUE(pollUntil([] { return !display().windows().empty(); }));
        // Ctrl+L brings up the location entry of GTK's file chooser. The result is ignored, as
        // this is not meant to close the dialog.
        closesAfter({"windowfocus", "--sync", std::to_string(display().window(title).id), "key", "ctrl+l"}, 1s);
        return pollUntil([&] { return closesAfter(keys, 1s) || closesAfter({"key", "Return"}, 10s); });
    }

    desktop::LazyToolkit toolkit{loop, log, desktop::libraryFolder() / desktop::LazyToolkit::PLUG_IN_FILE};
    std::shared_ptr<platform::WebView> view;
    std::vector<std::string> events;
    core::Handles listeners;
};

TEST_F(Toolkit, ShowsAPageThatScrollsAndWhoseLinksCanBeCancelled) {
    tools::StandInServices server;
    server.route("/moved", {.status = 302, .headers = {{"Location", "/page"}}});
    server.route("/page", {.body = PAGE, .contentType = "text/html"});
    server.route("/second", {.body = PAGE, .contentType = "text/html"});
    open(toolkit);
    listeners += view->locationChanging.connect([&](platform::Navigation& navigation) {
        // Only addresses outside the server are cancelled and recorded, so the redirect and the
        // link to /second pass without an event of their own.
        navigation.cancelled = !navigation.location.starts_with(server.address());
        if (navigation.cancelled) {
            events.push_back(navigation.location);
        }
    });
    view->load(server.address() + "/moved");
    ASSERT_EQ(nextEvent(), "completed " + server.address() + "/page");
    ASSERT_TRUE(shows(RED));
    EXPECT_EQ(view->title(), "Games");

    const std::string outcomes[] = {"https://outside.example/game", "https://outside.example/new", "close://now",
                                    "completed " + server.address() + "/second"};
    // The links are 50 pixels high and the view starts at y 100, so the clicks at 125, 175, 225
    // and 275 each hit the middle of one.
    for (double y = 125; const auto& outcome : outcomes) {
        click({200, std::exchange(y, y + 50)});
        EXPECT_EQ(nextEvent(), outcome);
    }
    // The blue block starts 200 pixels down the page and the sampled point is 20 pixels into the
    // view, so blue appears there after scrolling about 180 pixels.
    EXPECT_TRUE(pollUntil([this] {
        stage().sendWheel({200, 200}, {0, 1});
        return screenshot().pixel(120, 120) == BLUE;
    }));
}

TEST_F(Toolkit, ReportsPagesThatDoNotLoadAndMayBeDroppedByItsOwnListener) {
    tools::StandInServices server;
    server.route("/leaving", {.body = "<script>location = 'close://now'</script>", .contentType = "text/html"});
    open(toolkit);
    for (const auto& url :
         {server.address() + "/absent", std::string("http://127.0.0.1:2/"), std::string("file:///")}) {
        view->load(url);
        EXPECT_EQ(nextEvent(), "failed") << url;
    }
    // This releases the view while it is still emitting the signal; the weak pointer then tells
    // whether it was really destroyed.
    listeners += view->locationChanging.connect([this](auto&) { close(); });
    const std::weak_ptr dropped = view;
    view->load(server.address() + "/leaving");
    EXPECT_TRUE(pollUntil([&] { return dropped.expired(); }));
}

TEST_F(Toolkit, SavesAndOpensTheFileThatTheUserNames) {
    const auto file = folders.documents / "puzzle.dat";
    const auto saving = toolkit.save(file, core::toBytes("pieces"));
    ASSERT_TRUE(answer(saving, "Save", {"key", "End"}));
    EXPECT_EQ(platform::readTextFile(file), "pieces");
    // The next answer() takes any window as its dialog, so the first one must be gone.
    ASSERT_TRUE(pollUntil([&] { return display().windows().empty(); }));

    const auto opening = toolkit.open([this](const core::Bytes& bytes) { events.emplace_back(core::asText(bytes)); });
    ASSERT_TRUE(answer(opening, "Open", {"key", "ctrl+a", "type", file}));
    EXPECT_THAT(events, ElementsAre("pieces"));
}

TEST_F(Toolkit, FailsEveryLoadWithoutThePlugIn) {
    // The view made here is released by the fixture's destructor, after this toolkit has gone.
    desktop::LazyToolkit absent(loop, log, "absent.so");
    open(absent);
    view->load("http://example.com/");
    // The failure must come from a later turn of the loop, not from within load().
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(nextEvent(), "failed");
    EXPECT_FALSE(absent.save("name", {}).active());
    // One error covers both the load and the save.
    EXPECT_EQ(log.errors.size(), 1);
}

}  // namespace
