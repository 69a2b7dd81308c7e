/*
 * Checks the promotional features around a game: house adverts, the page of further games, a news
 * feed, the newsletter offer, push messages, quick launch and picture sharing. Network, web views
 * and device are simulated, so a test decides when a reply arrives, a page completes or an event
 * fires. It usually adjusts the host's settings or context first, then builds the object under
 * test, and reads the outcome from the stage, the opened links, the recorded calls and the logs.
 */
#include <gmock/gmock.h>

#include "platform/ImageCodec.h"
#include "platform/display/Screen.h"
#include "platform/display/Stage.h"
#include "platform/io/Files.h"
#include "platform/io/Pack.h"
#include "qmgamewrapper/assets/ActionManager.h"
#include "qmgamewrapper/assets/AssetLibrary.h"
#include "qmgamewrapper/assets/FileStorage.h"
#include "qmgamewrapper/assets/ICommand.h"
#include "qmgamewrapper/overlays/OverlayManager.h"
#include "qmgamewrapper/promotion/EasyPushNotificationManager.h"
#include "qmgamewrapper/promotion/InGameAd.h"
#include "qmgamewrapper/promotion/MoreGamesShim.h"
#include "qmgamewrapper/promotion/QuickLaunchManager.h"
#include "qmgamewrapper/promotion/RetentionManager.h"
#include "qmgamewrapper/promotion/SharingManager.h"
#include "qmgamewrapper/promotion/WebViewReviews.h"
#include "qmgamewrapper/tracking/TrackingManager.h"
#include "qmgamewrapper/webapi/QMGameDataAPI.h"
#include "simulator/SimulatedDevice.h"
#include "support/HostFixture.h"
#include "support/TestPlatform.h"

namespace qmgamewrapper {
namespace {

using Map = core::Value::Map;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// The services are built once, before a test body runs, yet they see later changes: tests alter
// host.context and host.settings and expect the next object built from the same services to
// follow. The constructor body can use gameData and dot because members are ready before it runs.
struct PromotionTest : testing::Test, support::TestPlatform {
    PromotionTest() {
        gameData.init("game", "device", "googleplay");
        host.context.inGameAdURL = "http://site/selector/ads/?d=googleplay";
        host.context.localAdURL = "ads/adverts.xml";
        host.context.moreGamesBaseURL = "http://more/";
        package("ads/dot.png", dot);
    }

    // Replaces the settings as a whole, so the application id has to be set again each time.
    void configure(core::TextTable table) {
        host.settings = ALSettings(std::move(table));
        host.settings.applicationId = "app";
    }

    [[nodiscard]] std::size_t statistics(int number) const {
        return http.sent("stat=" + std::to_string(number)).size();
    }
    // Links given to the host's URL handler. The newsletter's mails do not come here; they are
    // found in application.links.
    [[nodiscard]] const std::vector<std::string>& links() const { return host.urlHandler->links; }

    const core::Bytes dot = images().encodePng({300, 250, ~0U});
    support::HostFixture host{log, stage(), {{"stg", "noScaleForced"}}};
    platform::BuildValues values{core::TextTable{{"service.gameData", "http://data"}, {"push.senderId", "12"}}};
    FileStorage files{folders};
    QMGameDataAPI gameData{http, values, clock, log};
    PromotionServices services{loop,          http,         webViews, fonts(),  images(),  host.hostStage,
                               host.settings, host.context, files,    gameData, host.debug};
    tools::SimulatedDevice device{loop};
    TrackingManager tracking{device, host.settings, host.debug};
};

struct HouseAdverts : PromotionTest {
    static std::string listOf(const std::string& picture, const std::string& link) {
        return R"(<adverts><advert id="first" imageUrl=")" + picture + R"(" link=")" + link + R"("/></adverts>)";
    }

    // The space and the ampersand in the name require it to be escaped in the feed's address, as
    // my%20game%26co.
    InGameAd box{services, "my game&co", host.wrapperLog};
};

TEST_F(HouseAdverts, RotateFollowTheWindowAndOpenTheirLinks) {
    // One picture comes from the package and one from the network, and the element between them is
    // no advert and must be passed over.
    http.serve("/selector/ads/?d=googleplay&g=my%20game%26co",
               R"(<adverts><advert id="a" imageUrl="ads/dot.png" link="market://a"/><other/>
                           <advert id="b" imageUrl="http://site/b.png" link="http://b"/></adverts>)");
    http.serve("http://site/b.png", std::string(core::asText(dot)));
    box.loadAndShowAd(100, 50);
    settle();
    // The box was placed at 100,50 for a 1024 by 600 window. Doubling both sides gives 200,100 and
    // 600 by 500 for the 300 by 250 picture; a height of 900 then scales y by 1.5 alone, to 75 and
    // 375.
    resizeWindow({2048, 1200});
    EXPECT_EQ(stage().contentBounds(), (core::Rect{200, 100, 600, 500}));
    resizeWindow({2048, 900});
    EXPECT_EQ(stage().contentBounds(), (core::Rect{200, 75, 600, 375}));

    // Two adverts and three taps: the third tap has to find the first advert again. Every tap
    // counts as a follow, but the view is counted once although the box went on to other adverts.
    for (int tap = 0; tap < 3; ++tap) {
        click({400, 300});
        box.showNextAd();
    }
    EXPECT_THAT(links(), ElementsAre("market://a", "http://b", "market://a"));
    EXPECT_EQ(statistics(QMGameDataAPI::STAT_ADVERT_VIEW), 1U);
    EXPECT_EQ(statistics(QMGameDataAPI::STAT_ADVERT_FOLLOW), 3U);
}

TEST_F(HouseAdverts, PassOverThoseWhosePictureFailsAndFitALargerOneToTheirSize) {
    // The one usable advert stands between two that fail, so moving on has to pass over failures
    // at both ends of the list and come back to it. Its picture of 2400 by 1000 is shown at a
    // quarter on both axes, 600 by 250.
    http.serve("/selector/ads/", R"(<adverts><advert id="damaged" imageUrl="http://site/damaged.png" link="http://d"/>
        <advert id="large" imageUrl="http://site/large.png" link="http://large"/>
        <advert id="outside" imageUrl="../outside.png" link="http://o"/></adverts>)");
    http.serve("http://site/damaged.png", "no picture");
    http.serve("http://site/large.png", std::string(core::asText(images().encodePng({2400, 1000, ~0U}))));
    box.loadAndShowAd(0, 0);
    settle();
    EXPECT_EQ(stage().contentBounds(), (core::Rect{0, 0, 600, 250}));
    for (int tap = 0; tap < 3; ++tap) {
        click({300, 100});
        box.showNextAd();
    }
    EXPECT_THAT(links(), ElementsAre("http://large", "http://large", "http://large"));
}

TEST_F(HouseAdverts, ScaleTheirPicturesByTheSettingOnlyWhenItIsANumberThroughout) {
    package("ads/adverts.xml", listOf("ads/dot.png", "local"));
    host.context.useMoreGames = false;
    // The picture is 300 wide, so 0.5 gives 150 and 2 gives 600. Spaces around the number are
    // accepted, but "0.5x" is ignored as a whole instead of being read as 0.5.
    const std::pair<core::TextTable, double> cases[] = {
        {{}, 300}, {{{"ads", "0.5"}}, 150}, {{{"ads", " 2 "}}, 600}, {{{"ads", "0.5x"}}, 300}};
    for (const auto& [table, width] : cases) {
        SCOPED_TRACE(width);
        configure(table);
        // A new box for each case, built after the setting is in place. The previous one has to
        // leave the stage when it is destroyed, or its 300 would hide the 150 of the next.
        InGameAd another(services, "game", host.wrapperLog);
        another.loadAndShowAd(0, 0);
        settle();
        EXPECT_EQ(stage().contentBounds().width, width);
    }
}

TEST_F(HouseAdverts, FallBackToThePackagedListUnlessTheFeedIsGarbled) {
    package("ads/adverts.xml", listOf("ads/dot.png", "local"));
    // A failed request and a list without adverts both lead to the packaged list. A reply that is
    // no XML does not: the box stays without a picture.
    const struct {
        std::string reply;
        int status;
        bool shown;
    } cases[] = {{"", 500, true}, {"<adverts/>", 200, true}, {"no XML", 200, false}};
    for (const auto& c : cases) {
        InGameAd another(services, "game", host.wrapperLog);
        another.loadAndShowAd(0, 0);
        http.answer("/selector/", c.reply, c.status);
        settle();
        EXPECT_EQ(stage().contentBounds().width, c.shown ? 300 : 0) << c.reply;
    }
    host.context.useMoreGames = false;
    box.loadAndShowAd(0, 0);
    settle();
    EXPECT_EQ(stage().contentBounds().width, 300);
    // The last box ran with useMoreGames off and took the packaged list directly, so the count
    // stays at one request for each case.
    EXPECT_EQ(http.sent("/selector/").size(), std::size(cases));
}

TEST_F(HouseAdverts, AskForAMissingPackagedListOnceMoreWhicheverRequestFailed) {
    // The first failed request logs the error and asks for the packaged list; a second failure
    // ends it. Without a feed the packaged list itself fails first, so it is read twice. An empty
    // feed is no failure, so the list is again read twice. A feed that fails with 500 uses up the
    // first failure, which leaves one read.
    const struct {
        bool useMoreGames;
        std::string reply;
        int status, localReads;
    } cases[] = {{false, "", 0, 2}, {true, "<adverts/>", 200, 2}, {true, "", 500, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.useMoreGames ? c.reply + std::to_string(c.status) : "no feed");
        host.context.useMoreGames = c.useMoreGames;
        host.debug.lines().clear();
        log.lines.clear();
        InGameAd another(services, "game", host.wrapperLog);
        another.loadAndShowAd(0, 0);
        if (c.useMoreGames) {
            http.answer("/selector/", c.reply, c.status);
        }
        settle();
        EXPECT_EQ(host.debug.count("loading:ads/adverts.xml"), c.localReads);
        EXPECT_EQ(log.count("[ERROR] could not load ad from server. We will load local version.:"), 1);
        EXPECT_TRUE(stage().children().empty());
    }
}

TEST_F(HouseAdverts, APictureFromAFeedCannotLeaveTheApplicationFolder) {
    const auto outside = folders.application.parent_path() / "outside.png";
    // A real picture lies at that path, so only a refusal of the path can keep it from showing.
    // The box itself still joins the stage, but with nothing drawn in it.
    platform::writeFileAtomically(outside, dot);
    for (const std::string& path : {std::string("../outside.png"), outside.string()}) {
        InGameAd another(services, "game", host.wrapperLog);
        another.loadAndShowAd(0, 0);
        http.answer("/selector/", listOf(path, ""));
        settle();
        EXPECT_EQ(stage().children().size(), 1U);
        EXPECT_TRUE(stage().contentBounds().empty()) << path;
    }
}

TEST_F(HouseAdverts, ABoxHiddenWhileLoadingWaitsAndOneShutDownNeverShows) {
    http.serve("/selector/", listOf("ads/dot.png", ""));
    // Shut down while its request is under way, this box must ignore both the reply and a later
    // showAd(). The other is only hidden, so it finishes loading unseen and appears when asked.
    InGameAd doomed(services, "game", host.wrapperLog);
    doomed.loadAndShowAd(0, 0);
    doomed.shutdownAd();
    box.loadAndShowAd(0, 0);
    box.hideAd();
    settle();
    doomed.showAd();
    EXPECT_THAT(stage().children(), IsEmpty());
    box.showAd();
    EXPECT_EQ(stage().contentBounds().width, 300);

    // Shutting down is logged first, even for a box that was never made.
    InGameAd unmade(services, "game", host.wrapperLog);
    host.debug.lines().clear();
    unmade.shutdownAd();
    EXPECT_THAT(host.debug.lines(), ElementsAre("shutting down ad"));
}

struct MoreGames : PromotionTest {
    void open(const std::string& base = "") {
        // Closing empties the whole stage, which is why isOpen() needs no more than a look at the
        // number of children.
        const auto close = std::make_shared<InlineCommand>("Close", [this] { stage().removeChildren(); });
        stage().add<MoreGamesShim>(services, core::Rect::ofSize(stage().size()), close, "app", base);
    }

    [[nodiscard]] bool isOpen() const { return !stage().children().empty(); }
};

TEST_F(MoreGames, TheAddressNamesTheStoreTheGameAndTheDeveloper) {
    EXPECT_EQ(MoreGamesShim::createUrl(host.context, "app", ""), "http://more//v/2/googleplay/app/null/");
    host.context.developer = "default";
    EXPECT_EQ(MoreGamesShim::createUrl(host.context, "app", "http://second"), "http://second/v/2/googleplay/app/");
}

TEST_F(MoreGames, LinksOpenOutsideAndACloseAddressClosesThePage) {
    for (const auto* closeAddress : {"http://wrapper.close", "HTTP://Wrapper.Close/", "wrapper://close/"}) {
        open();
        // A raw pointer, so that the test does not keep the view alive: after the close last() has
        // to be null, and the pointer must not be used any more.
        auto* view = webViews.last().get();
        EXPECT_EQ(view->stage(), nullptr);
        view->complete();
        EXPECT_NE(view->stage(), nullptr);
        EXPECT_TRUE(view->navigate(view->loads.at(0)));
        EXPECT_FALSE(view->navigate("wrapper://close"));
        EXPECT_TRUE(isOpen());
        EXPECT_FALSE(view->navigate(closeAddress));
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(webViews.last(), nullptr);
    }
    EXPECT_THAT(links(), testing::Each("wrapper://close"));
    EXPECT_EQ(statistics(QMGameDataAPI::STAT_MOREGAMES_OPEN), 3U);
}

TEST_F(MoreGames, ClosesOnAClickOnlyAfterAnErrorOrOnThePackagedPicture) {
    open();
    click({10, 10});
    EXPECT_TRUE(isOpen());
    webViews.last()->fail();
    // A completion that arrives after the failure must not bring the page up. The click that
    // follows lies near the corner of the enlarged window, so the area that closes has to grow
    // with it.
    webViews.last()->complete();
    EXPECT_EQ(webViews.last()->stage(), nullptr);
    resizeWindow({2000, 900});
    click({1990, 890});
    EXPECT_FALSE(isOpen());

    configure({{"loc", "true"}});
    package("moregamesL.jpg", dot);
    open();
    click({1000, 450});
    EXPECT_FALSE(isOpen());
    // Still the view of the first opening: with the packaged picture no web view is made, and a
    // click closes it at once, without an error before.
    EXPECT_EQ(webViews.created, 1);
}

TEST_F(MoreGames, OnTheGpuThePageLeavesTheCentringOffsetFree) {
    // An offset of 12 is left free above and below: the page starts at y = 12 and is 600 - 2 * 12
    // = 576 high. The second opening uses the ordinary host stage, where the same offset is
    // ignored and the page fills the stage.
    constexpr core::Rect PAGE{0, 12, 1024, 576};
    ALSettings gpuSettings;
    gpuSettings.renderMode = "gpu";
    const HostStage gpuStage(stage(), gpuSettings);
    const PromotionServices onGpu{loop,          http,         webViews, fonts(),  images(),  gpuStage,
                                  host.settings, host.context, files,    gameData, host.debug};
    host.context.yOffset = static_cast<int>(PAGE.y);
    const auto close = std::make_shared<InlineCommand>("Close", [this] { stage().removeChildren(); });
    stage().add<MoreGamesShim>(onGpu, core::Rect::ofSize(stage().size()), close, "app", "");
    webViews.last()->complete();
    EXPECT_EQ(webViews.last()->bounds(), PAGE);
    EXPECT_EQ(stage().contentBounds(), PAGE);

    open();
    webViews.last()->complete();
    EXPECT_EQ(webViews.last()->bounds(), core::Rect::ofSize(stage().size()));
}

TEST_F(PromotionTest, ANewsfeedHiddenWhileLoadingWaitsForTheNextShow) {
    WebViewReviews feed(stage(), webViews, {10, 20, 100, 200}, *host.urlHandler, "http://feed", log);
    feed.hide();
    webViews.last()->complete();
    EXPECT_THAT(stage().children(), IsEmpty());
    feed.show();
    EXPECT_EQ(stage().contentBounds(), (core::Rect{10, 20, 100, 200}));
    EXPECT_FALSE(webViews.last()->navigate("http://elsewhere"));
    EXPECT_THAT(links(), ElementsAre("http://elsewhere"));
}

struct Newsletter : PromotionTest {
    Newsletter() {
        // Signing up covers x 500 to 550 and declining 600 to 650, which the tests hit at 525 and
        // 625. The first lies inside a group, so finding it by name has to go below the top level.
        const auto xml =
            core::toBytes(R"(<screen><group><rect name="btn_signUp" x="500" width="50" height="50"/></group>
                                          <rect name="btn_noThanks" x="600" width="50" height="50"/></screen>)");
        package("newsletterSignUp-l.pak", platform::Pack{{{"screen.xml", xml}}}.serialise());
    }

    platform::ScreenLoader screens{loop, fonts(), images(), log, {1024, 600}};
    RetentionManager::Services needs{application,   values, images(), screens,   host.hostStage,
                                     host.settings, files,  tracking, host.game, host.debug};
};

TEST_F(Newsletter, ItsButtonShowsOnTheMainMenuAndOpensAMail) {
    // The setting is a list of pairs, with a semicolon between pairs and a comma between key and
    // value. yLocation 30 becomes 60 once the window is twice the reference height of 600.
    configure({{"eml", "list,news@example.org;yLocation,30"}});
    RetentionManager manager(needs);
    manager.receiveGameState("main_menu");
    resizeWindow({1024, 1200});
    EXPECT_EQ(stage().contentBounds().y, 60);
    click(*stage().children().at(0));
    EXPECT_THAT(
        application.links,
        ElementsAre(StartsWith("mailto:news@example.org?subject=Newsletter%20Sign%20Up%20From%20-%20game&body=")));
    manager.receiveGameState("playing");
    EXPECT_THAT(stage().children(), IsEmpty());
}

TEST_F(Newsletter, ItsButtonLiesAtItsWholeYLocationStretchedWithTheStage) {
    // Without a yLocation the button lies at 50, seen here as 100 in a window of twice the height.
    // "30abc" is not read as 30 but falls back to that 50 as well. A valid 30 at a height of 900
    // gives 30 * 1.5 = 45.
    const struct {
        const char* eml;
        core::Size window;
        double y;
        core::Point scale;
    } cases[] = {{"name,x", {2048, 1200}, 100, {2, 2}},
                 {"yLocation,30", {1024, 900}, 45, {1, 1.5}},
                 {"yLocation,30abc", {2048, 1200}, 100, {2, 2}},
                 {"yLocation,30", {1024, 600}, 30, {1, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eml);
        configure({{"eml", c.eml}});
        resizeWindow(c.window);
        RetentionManager manager(needs);
        manager.receiveGameState("main_menu");
        const auto& button = *stage().children().at(0);
        EXPECT_EQ(button.transform(), (core::Transform{c.scale, {0, c.y}}));
    }
}

TEST_F(Newsletter, ItsOfferHoldsTheGamesInputUntilItIsAnswered) {
    configure({{"eml", "name,Jigsaw"}});
    RetentionManager manager(needs);
    // Refused while the screen is still loading; the same call succeeds once that has settled.
    EXPECT_FALSE(manager.showEmailSignUpAd());
    settle();
    // First declines, then signs up. Either answer must give the input back and clear the stage,
    // and the offer must be able to show again, but only the second may send a mail.
    for (const double x : {625, 525}) {
        EXPECT_TRUE(manager.showEmailSignUpAd());
        EXPECT_FALSE(host.game.inputEnabled);
        click({x, 25});
        EXPECT_TRUE(host.game.inputEnabled);
        EXPECT_THAT(stage().children(), IsEmpty());
    }
    EXPECT_THAT(application.links, ElementsAre(testing::HasSubstr("From%20%3A%20Jigsaw")));
    EXPECT_TRUE(host.debug.has("EmailCancelledFromAd"));

    // The main menu puts its button on top, over an offer that shows.
    EXPECT_TRUE(manager.showEmailSignUpAd());
    const auto offer = stage().children().back();
    manager.receiveGameState("main_menu");
    ASSERT_EQ(stage().children().size(), 2U);
    EXPECT_EQ(stage().children().front(), offer);
}

TEST_F(Newsletter, OffersNothingWithoutItsSettingOrWhenTheOfferIsOff) {
    // The size of the table doubles as the number of children expected: no setting gives no
    // button, while a setting that turns the offer off still leaves the button, which is 1.
    for (const auto& table : {core::TextTable{}, core::TextTable{{"eml", "showEmailAd,false"}}}) {
        configure(table);
        RetentionManager manager(needs);
        settle();
        manager.receiveGameState("main_menu");
        EXPECT_FALSE(manager.showEmailSignUpAd());
        EXPECT_EQ(stage().children().size(), table.size());
    }
}

TEST_F(PromotionTest, PushOpensALinkOnResumeAndDismissalOnly) {
    constexpr auto KIT = EasyPushNotificationManager::EXTENSION_ID;
    // The two answers are used up in order: the first manager finds notifications unavailable and
    // must not start the kit, the second does.
    device.script(KIT, "areNotificationsAvailable", {{.result = false}, {.result = true}});
    const EasyPushNotificationManager off(device, values, *host.urlHandler, host.debug);
    const EasyPushNotificationManager on(device, values, *host.urlHandler, host.debug);
    EXPECT_EQ(device.count(KIT, "initGameThrive"), 1U);

    for (const std::string code : {"foregroundNotification", "resumedFromNotification", "alertDismissed"}) {
        device.fire(KIT, code, Map{{"customPayload", Map{{"link", "app://" + code}}}});
        // An event without a payload has no link to open and must pass without effect.
        device.fire(KIT, code, Map{{"title", "no payload"}});
    }
    device.fire(KIT, "tokenRegistered", "secret");
    EXPECT_THAT(links(), ElementsAre("app://resumedFromNotification", "app://alertDismissed"));
    EXPECT_FALSE(host.debug.has("secret"));
}

TEST_F(PromotionTest, QuickLaunchActsAtTheMainMenuOnADeviceWithTheKit) {
    constexpr auto KIT = QuickLaunchManager::EXTENSION_ID;
    AssetLibrary assets(loop, log, files, images(), fonts());
    ActionManager actions(log);
    OverlayManager overlays({host.hostStage, fonts(), assets, host.config, actions, log, host.debug}, {});
    configure({{"qui", "true"}});
    // Built before the kit is installed, this manager must stay idle later although the kit is
    // there by then, so the order of these lines matters.
    QuickLaunchManager withoutKit(device, images(), host.hostStage, host.settings, overlays, host.debug);
    device.install(KIT);
    QuickLaunchManager manager(device, images(), host.hostStage, host.settings, overlays, host.debug);

    withoutKit.checkOverlaysWithGameLocation("main_menu");
    manager.checkOverlaysWithGameLocation("main_menu");
    manager.checkOverlaysWithGameLocation("main_menu");
    ASSERT_EQ(stage().children().size(), 1U);
    EXPECT_EQ(stage().contentBounds().right(), 1024);
    click(*stage().children()[0]);
    manager.checkOverlaysWithGameLocation("playing");

    EXPECT_THAT(stage().children(), IsEmpty());
    // The one init comes from the manager that found the kit. Each visit to the main menu offers
    // the opt-in again but leaves a single button on the stage, and the click on it asks for the
    // settings.
    EXPECT_THAT(device.takeCalls(KIT), ElementsAre("init()", "showOptIn()", "showOptIn()", "showSettings()"));
    EXPECT_EQ(host.debug.count("location of:showQuickLaunchSettingsOverlay"), 2);
}

TEST_F(PromotionTest, SharingWritesThePictureAndAddsTheStoreLink) {
    device.install(SharingManager::EXTENSION_ID);
    configure({});
    const SharingManager sharing(device, images(), folders.documents, host.settings, tracking, host.debug);
    sharing.shareImage({30, 20, ~0U}, "Title", "Look!");

    // Argument 0 is the path of the written file, and decoding it proves that a whole picture of
    // the right width was stored. Argument 2 is the message with the store link added, in which
    // the application id "app" appears as air.app.
    const auto& arguments = device.calls().back().arguments;
    EXPECT_EQ(
        images().decode(platform::readFile(arguments.at(0).asText()).value(), {"the shared picture"}).value().width(),
        30);
    EXPECT_EQ(arguments.at(2).asText(),
              "Look! Play for free - https://play.google.com/store/apps/details?id=air.app"
              "&referrer=utm_source%3DshareImage");

    // The folder given here is in fact the packaged picture, a plain file, so nothing can be
    // written beneath it, and the error has to reach the caller.
    const SharingManager unwritable(device, images(), folders.application / "ads/dot.png", host.settings, tracking,
                                    host.debug);
    EXPECT_THROW(unwritable.shareImage({30, 20, ~0U}, "", ""), std::system_error);
}

}  // namespace
}  // namespace qmgamewrapper
