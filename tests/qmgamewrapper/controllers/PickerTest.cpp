/*
 * Drives the picker screen through a test host: each test packages a small screen, starts the
 * application, clicks or types, and checks what is on the stage, in the logs and among the
 * requests. Element names carry the behaviour, with parts split by underscores that tell what to
 * open, which page to show or which game to load. The summary of what is showing is the common
 * measure, and it counts the newsfeed only if the test went through the fixture's own opening
 * step. Games run as a puppet module that the tests command by messages.
 */
#include <gmock/gmock.h>

#include "content/Signing.h"
#include "host_support/TestHost.h"
#include "platform/display/TextField.h"
#include "platform/io/Files.h"
#include "qmgamewrapper/device/KOVA.h"

namespace qmgamewrapper {
namespace {

using namespace std::chrono_literals;
using platform::ScaleMode;
using support::TestHost;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;

/// A button of its own place in a row along the top.
std::string button(const std::string& name, int place) {
    // Places are 50 apart and a button is 40 wide, so neighbours do not overlap and a click
    // reaches the one it is meant for.
    return "<button name='" + name + "' x='" + std::to_string(place * 50) + "'><rect width='40' height='40'/></button>";
}

// The second page starts hidden, and page 9 is named by a button but does not exist. Buttons for
// the game, more games and quitting lie outside both pages, so they work on either.
const std::string TWO_PAGES =
    "<group name='page_1'><group name='event_reportGameState_mainMenu'/>"
    "<group name='content_ad300x250_puzzles' x='100.5' y='200.4'/>"
    "<rect name='content_webview_news' x='500' y='200' width='300' height='100'/>" +
    button("btn_showpage_2", 0) + button("btn_showpage_9", 1) + button("btn_openapppurchasepage_app", 2) +
    "</group><group name='page_2' visible='false'><group name='event_reportGameState_two_more'/>" +
    button("btn_showpage_1", 0) + "</group>" + button("btn_loadgame_game_hd", 5) + button("btn_moregames", 6) +
    button("btn_quit", 7) +
    "<text name='txt_playerName' y='100' width='300' height='30' editable='true'/><text name='txt_deviceId' y='140'/>";

struct Picker : TestHost {
    explicit Picker(core::TextTable settings = {}, const std::string& parts = TWO_PAGES,
                    const support::TestPlatformOptions& options = {})
        : TestHost(inPickerMode(std::move(settings)), options) {
        packageScreen("combopicker.pak", "<screen width='1024' height='600'>" + parts + "</screen>");
        http.serve("/selector/ads/", R"(<adverts><advert id="1" imageUrl="a.png" link="x://y"/></adverts>)");
    }

    // Static because it runs while the base class is still being given its arguments, before there
    // is an object to call it on.
    static core::TextTable inPickerMode(core::TextTable settings) {
        settings.merge(core::TextTable{{"mod", "multi"}, {"ctx", "amazon"}});
        return settings;
    }

    // The newsfeed's view has to report that it is complete, as a real page would after loading. A
    // screen without a newsfeed yields no view, hence the check.
    void open() {
        startPicker();
        _newsfeed = webViews.last();
        if (_newsfeed) {
            _newsfeed->complete();
        }
    }

    /// Which of the things that come and go are on the stage.
    [[nodiscard]] std::string showing() const {
        // Holding a view is not enough, since it stays alive here after leaving the stage. Parts
        // appear in a fixed order, so a full first page reads "picker advert newsfeed".
        const bool newsfeed = _newsfeed && _newsfeed->stage();
        return std::string(find("picker") ? "picker" : "") + (find("advertBox") ? " advert" : "") +
               (newsfeed ? " newsfeed" : "") + (find("puppet") ? "game" : "");
    }

private:
    // Shared ownership lets a test go on asking about the view after the picker has let go of it.
    std::shared_ptr<support::FakeWebView> _newsfeed;
};

TEST(Picker, OpensWhatItsFirstPageNamesOnce) {
    Picker host;
    host.open();

    // The state's name turns from mainMenu into main_menu on the way. A count of one also shows
    // that the page is walked once.
    EXPECT_EQ(host.debug.count("Check overlay with location of:main_menu"), 1);
    EXPECT_FALSE(host.debug.has("Game state is:"));
    EXPECT_EQ(host.http.sent("?d=amazon&g=puzzles").size(), 1);
    // The ad's place is rounded to whole units: 100.5 becomes 101 and 200.4 becomes 200.
    EXPECT_EQ(host.find("advertBox")->position(), (core::Point{101, 200}));
    EXPECT_THAT(host.webViews.last()->loads, ElementsAre("http://services/gameData/newsfeed/amazon/news"));
    EXPECT_EQ(host.webViews.last()->bounds(), (core::Rect{500, 200, 300, 100}));
}

TEST(Picker, TurnsPagesAndStaysOnItsPageForANumberThatNamesNone) {
    Picker host;
    host.open();
    host.clickOn("btn_showpage_9");
    EXPECT_TRUE(host.log.has("no page_9"));
    EXPECT_EQ(host.showing(), "picker advert newsfeed");

    host.clickOn("btn_showpage_2");
    EXPECT_FALSE(host.find("page_1")->visible());
    // Just the part after the state's prefix counts, so two_more reports "two".
    EXPECT_EQ(host.debug.lines.back(), "Check overlay with location of:two");
    host.clickOn("btn_loadgame_game_hd");
    host.game.send("qmRequestQuitGame");
    // The picker returns on the page it was left on. That is the second, which has neither an ad
    // nor a newsfeed.
    EXPECT_EQ(host.showing(), "picker");

    host.clickOn("btn_showpage_1");
    host.clickOn("btn_showpage_9");
    EXPECT_EQ(host.showing(), "picker advert newsfeed");
    // The button was clicked twice in all. A second binding on returning to the first page would
    // have logged a third line.
    EXPECT_EQ(host.log.count("no page_9"), 2) << "a button that is walked again is not bound again";
    EXPECT_EQ(host.webViews.created, 1);
}

TEST(Picker, LogsEachIncompleteNameAndGoesOn) {
    const std::vector<std::string> names = {
        "content",      "content_ad300x250",     "content_webview",         "btn",
        "btn_showpage", "btn_moregamescategory", "btn_openapppurchasepage", "btn_loadgame"};
    // An ad with a complete name inside a hidden group must not open, so no advert shows up below.
    std::string parts = "<group visible='false'><group name='content_ad300x250_hidden'/></group>";
    for (const auto& name : names) {
        parts += button(name, 0);
    }
    Picker host({}, parts + button("btn_unknown", 0) + button("btn_quit", 1));
    host.open();

    for (const auto& name : names) {
        // The closing " is " keeps a short name such as "content" from also matching the line for
        // "content_webview".
        EXPECT_EQ(host.log.count("Error: " + name + " is "), 1) << name;
    }
    EXPECT_EQ(host.showing(), "picker");
    host.clickOn("btn_quit");
    EXPECT_EQ(host.application.exitCode, 0);
}

TEST(Picker, GivesWayToAGameAndComesBackAsItWas) {
    Picker host;
    host.open();
    host.resizeWindow({1280, 750});
    host.clickOn("btn_loadgame_game_hd");
    EXPECT_EQ(host.showing(), "game");
    EXPECT_EQ(host.stage().scaleMode(), ScaleMode::ExactFit);

    host.game.send("qmRequestShowMoreGames");
    host.application.pressBack();
    EXPECT_EQ(host.showing(), "game");

    // Stops just short of a minute. The time reported on leaving is 59, so played seconds are cut
    // off and not rounded up.
    host.advance(59900ms);
    // An argument that the command does not take changes nothing.
    host.game.send("qmRequestQuitGame", {"unasked"});
    EXPECT_EQ(host.showing(), "picker advert newsfeed");
    // The game ran with its own scale mode, and the picker's has to be put back when it returns.
    EXPECT_EQ(host.stage().scaleMode(), ScaleMode::NoScale);
    EXPECT_EQ(host.application.exitCode, std::nullopt);
    EXPECT_THAT(host.stats(), IsSupersetOf({"31 com.quillmoor.puppet", "8", "32 com.quillmoor.puppet%2C59"}));
}

TEST(Picker, HidesTheNewsfeedUnderTheMoreGamesPageAndOpensOnlyDirectLinks) {
    {
        // The channel's own page covers the picker too.
        Picker host(core::TextTable{{"hua", "true"}});
        // With this extension present, the more games button calls it in place of opening the
        // picker's own page.
        host.device.install("ads.huale");
        host.open();
        host.clickOn("btn_moregames");
        EXPECT_EQ(host.device.count("ads.huale", "showMoreGames"), 1);
        EXPECT_EQ(host.showing(), "picker advert");
    }
    Picker host;
    host.open();
    host.clickOn("btn_moregames");
    EXPECT_EQ(host.showing(), "picker advert");
    host.application.pressBack();
    EXPECT_EQ(host.showing(), "picker advert newsfeed");

    host.clickOn("btn_openapppurchasepage_app");
    EXPECT_TRUE(host.log.has("Unable to determine link URL when trying to open app purchase page for: app"));
    EXPECT_THAT(host.application.links, IsEmpty());
}

TEST(Picker, TheBackKeyAbandonsTheWaitASplashOrAGameThatDeclinesIt) {
    Picker host(core::TextTable{{"spl", "true"}});
    host.packageScreen("qmSplashAnim.dat", "<screen width='10' height='10'/>");
    // Started without the opening step, so the newsfeed is not tracked and stays out of the
    // summary in this test.
    host.start();
    EXPECT_TRUE(host.application.pressBack().defaultPrevented);
    host.advance(1s);
    EXPECT_EQ(host.showing(), "picker advert");
    // With nothing left to abandon, the picker leaves the key to the platform's default handling.
    EXPECT_FALSE(host.application.pressBack().defaultPrevented);

    // The presses fall on two stages of a launch: after one second the game has not started, after
    // four it is running.
    for (const auto wait : {1s, 4s}) {
        host.clickOn("btn_loadgame_game_hd");
        host.advance(wait);
        EXPECT_TRUE(host.application.pressBack().defaultPrevented);
        // Gives an abandoned launch time to come through after all, which would show up as a game
        // or a leftover splash.
        host.advance(4s);
        EXPECT_EQ(host.showing(), "picker advert");
        EXPECT_EQ(host.find("splash"), nullptr);
    }
    // One pair of messages for two rounds: the first press came before the game heard anything,
    // and the second told it to quit.
    EXPECT_THAT(host.game.messages, ElementsAre("qmSetPlatform", "qmwGameQuitting"));
}

TEST(Picker, IsScaledAsItsSettingsSay) {
    // The window is twice as wide and one and a half times as high as the 1024 by 600 screen. With
    // csc set, those ratios replace coy and also move the newsfeed, from 500, 200 to 1000, 300. In
    // the other cases the content is scaled by cox or coy and the newsfeed keeps its place.
    const struct {
        core::TextTable settings;
        ScaleMode mode;
        core::Transform toStage;
        core::Point newsfeed;
    } cases[] = {
        {{{"cox", "0.5"}}, ScaleMode::ExactFit, {{0.5, 1}, {}}, {500, 200}},
        {{{"stg", "noScaleForced"}, {"coy", "3"}}, ScaleMode::NoScale, {{1, 3}, {}}, {500, 200}},
        {{{"stg", "noScaleForced"}, {"csc", "true"}, {"coy", "3"}}, ScaleMode::NoScale, {{2, 1.5}, {}}, {1000, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toStage.scale.y);
        Picker host(c.settings, TWO_PAGES, {.windowSize = {2048, 900}});
        host.open();
        EXPECT_EQ(host.stage().scaleMode(), c.mode);
        EXPECT_EQ(dynamic_cast<platform::Container&>(*host.find("picker")).children().at(0)->transformToStage(),
                  c.toStage);
        EXPECT_EQ(host.webViews.last()->position(), c.newsfeed);
    }
}

TEST(Picker, KeepsThePlayersNameAndRevealsTheDeviceIdForTheHiddenCode) {
    // Shared by the hosts below, so each finds the name that the one before it saved. The four
    // calls therefore depend on their order.
    const support::TemporaryFolder storage;
    const auto greetingAfter = [&](std::size_t erased, const std::string& typed) {
        Picker host({}, TWO_PAGES, {.storageFolder = storage.path()});
        host.build.set("picker.hiddenCode", "open.up");
        host.device.answer(KOVA::EXTENSION_ID, "getKOVA", "device-7");
        host.open();
        const auto& deviceId = dynamic_cast<platform::TextField&>(*host.find("txt_deviceId"));

        // The point lies near the right end of the name field, behind its text, so that backspaces
        // take letters from the end.
        host.click({290, 110});
        for (std::size_t key = 0; key < erased; ++key) {
            host.application.pressKey(platform::keys::BACKSPACE);
        }
        host.type(typed);
        // The id must show while the code stands in the field, before Enter is pressed. The code
        // is set in small letters and typed partly in capitals, so case does not matter.
        EXPECT_EQ(deviceId.visible() ? deviceId.text() : "", typed == "OPEN.up" ? "device-7" : "");
        host.type("\n");
        return dynamic_cast<platform::TextField&>(*host.find("txt_playerName")).text();
    };
    EXPECT_EQ(greetingAfter(0, " Ann"), "Welcome Player Ann");
    EXPECT_EQ(greetingAfter(1, ""), "Welcome Player An");
    // Twenty backspaces are more than the longest text here, and those beyond the start do
    // nothing.
    EXPECT_EQ(greetingAfter(20, "OPEN.up"), "Welcome OPEN.up");
    // An empty name is not kept; the greeting falls back to "Player".
    EXPECT_EQ(greetingAfter(20, ""), "Welcome Player");
}

TEST(Picker, RunsADownloadedModuleOnlyWithTheMakersSignature) {
    enum class Flaw { None, Unsigned, OtherKey, Altered, NoKey };
    const support::TemporaryFolder keys;
    const auto publicKey = content::makeKeyPair(keys / "maker");
    content::makeKeyPair(keys / "other");

    for (const auto flaw : {Flaw::None, Flaw::Unsigned, Flaw::OtherKey, Flaw::Altered, Flaw::NoKey}) {
        SCOPED_TRACE(static_cast<int>(flaw));
        Picker host;
        host.build.set("module.publicKey", flaw == Flaw::NoKey ? "" : publicKey);
        // The packaged module cannot run, so a running game is the downloaded one.
        host.packageLink("game.so", OUTDATED_MODULE);
        auto code = platform::readFile(PUPPET_MODULE).value();
        const auto copy = host.download("game.so", code);
        if (flaw != Flaw::Unsigned) {
            // Signs with the wrong maker's key for one flaw, which gives a well-formed signature
            // that does not fit the public key.
            content::signModule(keys / (flaw == Flaw::OtherKey ? "other" : "maker"), copy);
        }
        if (flaw == Flaw::Altered) {
            // The file is written again one byte longer after signing, so its signature belongs to
            // different content.
            code.push_back(0);
            host.download("game.so", code);
        }
        host.open();
        host.clickOn("btn_loadgame_game_hd");

        // With a flaw the host goes on to the packaged module, which fails on its version. The
        // picker has already given way by then, so nothing is on the stage.
        EXPECT_EQ(host.showing(), flaw == Flaw::None ? "game" : "");
        EXPECT_EQ(host.log.has("no valid signature"), flaw != Flaw::None);
        EXPECT_EQ(host.log.has("version"), flaw != Flaw::None);
    }
}

TEST(Picker, AButtonCannotNameAModuleOutsideTheApplicationFolder) {
    const support::TemporaryFolder elsewhere;
    // A module that would run if it were loaded, so its place is the one thing that can keep it
    // out.
    std::filesystem::copy_file(PUPPET_MODULE, elsewhere / "stray.so");
    const auto name = "btn_loadgame_" + (elsewhere / "stray").string();
    // The name carries an absolute path without the file ending, as a button for a packaged game
    // leaves it out too.
    Picker host({}, button(name, 0));
    host.open();
    host.clickOn(name);

    EXPECT_THAT(host.log.errors, ElementsAre(HasSubstr("could not load game")));
    EXPECT_EQ(TestHost::modulesLoaded(), 0);
}

}  // namespace
}  // namespace qmgamewrapper
