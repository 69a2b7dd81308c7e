/*
 * Follows the game from its first pack to its end: the order of its calls to the host, how stored
 * values meet those of the ini, what happens when files are missing, and how it quits. The later
 * tests type words on the keyboard that start or restart the game, wipe its store, and export or
 * load a saved game. Tests that prepare the store or the host's flags do so before the start,
 * since the game reads them on its way to the main menu.
 */
#include <gmock/gmock.h>

#include "GameRun.h"
#include "jigsaw/state/BadgeStates.h"
#include "platform/io/Stores.h"
#include "support/TemporaryFolder.h"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Optional;

TEST(StartUp, LoadsItsPacksInTurnAndOpensTheMainMenu) {
    GameRun run;
    // With this call on offer, the host hears of each pack that is asked for, which makes the
    // order of loading visible.
    run.host.offer("getFilePath");
    run.host.declareReady();
    run.machine.runFrames();
    // The game needs both the host's word and a place on the stage. Here the word comes first and
    // must not be lost: adding the game is then enough to start it.
    EXPECT_THAT(run.host.heard, IsEmpty()) << "the game is not on the stage yet";

    run.putOnStage();
    run.machine.settle();
    EXPECT_THAT(run.host.heard, ElementsAre("getFilePath(jigsaw/shared.pak)", "qmGameReady()",
                                            "getFilePath(jigsaw/sounds.pak)", "getFilePath(jigsaw/menu.pak)",
                                            "qmRemoveAd()", "reportGameState(main_menu)", "showAdvertisement(,)"));
    EXPECT_EQ(run.host.lastGameId, "com.quillmoor.jigsaw");
    EXPECT_EQ(run.page(), "root");
    EXPECT_THAT(run.machine.log.errors, IsEmpty());
}

TEST(StartUp, SavedValuesWinOverTheIniAndEveryPictureIsOpenForTheRun) {
    GameRun run({.ini = "gameName=jigsaw\nmusic=false\nsubmitted_email=false\n"});
    // The store disagrees with the ini about the address, and the store has to win. The music is
    // named in the ini alone, so its false stands.
    run.machine.stores.write(GameVars::STORE_NAME, {{"submitted_email", true}, {"unlockProgress", 3}});
    run.start();
    EXPECT_THAT(run.machine.audio.loops(), IsEmpty());
    EXPECT_TRUE(run.game.vars().getBool(keys::SUBMITTED_EMAIL));
    EXPECT_EQ(run.game.vars().get(keys::UNLOCK_PROGRESS), 100);
    // The run opens all pictures by holding 100, but the player's real progress of 3 must stay in
    // the store.
    EXPECT_EQ(run.stored(keys::UNLOCK_PROGRESS), 3);
}

// A store that the run could not read at first, and can later: what the run set stands, the stored progress joins it,
// and what was saved meanwhile is written with the next save.
TEST(StartUp, AStoreThatComesBackLaterKeepsTheRunsValuesAndTakesWhatWaited) {
    namespace fs = std::filesystem;
    const support::TemporaryFolder storage;
    core::Value::List badges(BadgeStates::PICTURE_COUNT, BadgeStates::NEVER_STARTED);
    badges[5] = 1;
    const core::Value::Map stored{{"unlockProgress", 3},
                                  {"badgeStates", badges},
                                  {"achievements", core::Value::Map{{"playall", 7}}},
                                  {"savedGame", core::Bytes{1, 2, 3}}};
    const fs::path file = storage / "stores/gamevars.cbor";
    ASSERT_TRUE(platform::Stores(storage / "stores", core::Log()).write(GameVars::STORE_NAME, stored));
    fs::rename(file, storage / "kept");
    // A folder in the place of the file makes the store unreadable, where a missing file would
    // only look like a first start.
    fs::create_directory(file);

    GameRun run({.storage = storage.path()});
    run.start();
    run.play("easy", 0);
    run.machine.click({500, 200});
    // Gives the autosave after the click its time. The store cannot take it yet, so the saved game
    // waits in the run.
    run.machine.advance(std::chrono::seconds(1));
    const core::Value inHand = run.game.vars().get(keys::SAVED_GAME);
    ASSERT_TRUE(inHand.is(core::Value::Kind::Bytes));

    // Works on a folder only while it is empty, so it also shows that the run has put nothing
    // inside.
    fs::remove(file);
    fs::rename(storage / "kept", file);
    // Another click brings the next save, which finds the old file back in its place and has to
    // join the two.
    run.machine.click({500, 200});
    run.machine.advance(std::chrono::seconds(1));

    const GameVars& vars = run.game.vars();
    EXPECT_EQ(vars.get(keys::UNLOCK_PROGRESS), 100);
    // The saved game of the run replaces the stored bytes 1, 2, 3.
    EXPECT_EQ(vars.get(keys::SAVED_GAME), inHand);
    EXPECT_EQ(run.stored(keys::UNLOCK_PROGRESS), 3);
    EXPECT_EQ(run.stored(keys::SAVED_GAME), inHand);
    // Badges are joined picture by picture: picture 5 keeps its stored 1, and picture 0 is marked
    // by the puzzle that was just started. Achievements are joined in the same way, so "playall"
    // survives beside the new "playfirst".
    badges[0] = BadgeStates::STARTED;
    EXPECT_EQ(run.stored(keys::BADGE_STATES), core::Value(badges));
    EXPECT_EQ(vars.get(keys::BADGE_STATES), core::Value(badges));
    const auto achievements = run.stored(keys::ACHIEVEMENTS);
    EXPECT_EQ(achievements.member("playall"), 7);
    EXPECT_FALSE(achievements.member("playfirst").isNull());
}

TEST(StartUp, TellsThePlayerWhatIsMissing) {
    // The first ini lacks the game's name, and the message then names the ini itself, as it names
    // a pack that is not there.
    const std::pair<GameRun::Options, std::string> cases[] = {{{.ini = "orientation = landscape"}, "game.ini"},
                                                              {{.missingPack = "shared.pak"}, "shared.pak"},
                                                              {{.missingPack = "menu.pak"}, "menu.pak"}};
    for (const auto& [options, missing] : cases) {
        GameRun run(options);
        run.start();
        EXPECT_THAT(run.machine.application.failure, Optional(HasSubstr(missing)));
        EXPECT_THAT(run.game.getScenes(), IsEmpty());
    }
}

TEST(StartUp, ARunOfResizesCostsOneRescaleTwoFramesAfterTheLast) {
    GameRun run;
    run.start();
    run.host.take();
    for (const double width : {900, 800, 700}) {
        run.machine.resizeWindow({width, 500});
        // One frame after each change is too few for the rescale, and the next change starts the
        // wait again. After the third width the game is still at 1024, and one more frame takes it
        // to 700.
        run.machine.runFrames();
    }
    EXPECT_EQ(run.game.settings().resolutionWidth, 1024);
    run.machine.runFrames();
    EXPECT_EQ(run.game.settings().resolutionWidth, 700);

    run.machine.resizeWindow({600, 400});
    // Back to the size that the game already has, before a frame could run.
    run.machine.resizeWindow({700, 500});
    run.machine.runFrames(3);
    // Counts from the take at the top, so the two rounds of resizes together may lay out the page
    // only once.
    EXPECT_EQ(run.host.take("qmShowAd").size(), 1U) << "one for each layout of the page";
}

TEST(StartUp, TheMusicFollowsTheHostAndItsToggle) {
    GameRun run;
    run.start();
    run.host.send("qmwGamePausing");
    EXPECT_THAT(run.machine.audio.loops(), IsEmpty());
    run.host.send("qmwGameResumed");
    EXPECT_EQ(run.machine.audio.loops().size(), 1U);

    run.tap("music_on_button");
    // A host that resumes the game must not bring back music that the player has turned off.
    run.host.send("qmwGameResumed");
    EXPECT_TRUE(run.shows("music_off_button"));
    EXPECT_THAT(run.machine.audio.loops(), IsEmpty());
    run.tap("music_off_button");
    EXPECT_EQ(run.machine.audio.loops().size(), 1U);
}

TEST(Quitting, TheBackKeyRetracesThePagesAndThenQuits) {
    GameRun run;
    run.start();
    run.tap("play_button");
    run.tap("hard_button");
    // The two taps led from the main menu over the difficulties to the pictures, so going back
    // passes the same pages in reverse.
    for (const char* page : {"difficulty", "root"}) {
        EXPECT_TRUE(run.machine.application.pressBack().stopped);
        EXPECT_EQ(run.page(), page);
    }
    run.machine.application.pressBack();
    EXPECT_EQ(run.host.heard.back(), "qmRequestQuitGame()");
    EXPECT_EQ(run.machine.application.exitCode, std::nullopt) << "that is for the host to decide";
}

TEST(Quitting, TheHostMayEndTheGameInsideItsQuitButton) {
    GameRun run;
    // Set before the start, so that the main menu is built with its quit button.
    run.host.setFlag("showQuitButtons", true);
    run.start();
    // The host stops the game while the tap is still being handled. Afterwards no music, no
    // graphics context and no timer may be left.
    run.tap("quit_button");
    EXPECT_THAT(run.machine.audio.loops(), IsEmpty());
    EXPECT_EQ(run.machine.gpu.context(), nullptr);
    EXPECT_EQ(run.machine.loop.nextDeadline(), std::nullopt);
    EXPECT_THAT(run.machine.log.errors, IsEmpty());
}

TEST(Quitting, APendingAutosaveIsCarriedOut) {
    GameRun run;
    run.start();
    run.play("easy", 0);
    run.machine.click(core::Point{500, 200});
    // Comes right after the click, without the second that other tests give the autosave, so the
    // save has to happen on the way out.
    run.machine.application.exit();
    run.machine.settle();
    EXPECT_TRUE(run.stored(keys::SAVED_GAME).is(core::Value::Kind::Bytes));
}

TEST(DeveloperKeys, StartTheGameWithoutAHost) {
    GameRun run;
    run.putOnStage();
    // None of these lines starts the game: the first word has no effect before the start, the
    // second has a letter too many, the third is in capitals, and the last follows 128 other
    // letters.
    run.type("fritnazq\nxquzy\nQUZY\n" + std::string(128, 'x') + "quzy\n");
    EXPECT_THAT(run.game.getScenes(), IsEmpty());
    // One letter more makes the difference. The overlong line has been dropped by the time the
    // word begins, so the word stands alone and counts.
    run.type(std::string(129, 'x') + "quzy\n");
    EXPECT_TRUE(run.shows("play_button"));
    EXPECT_FALSE(run.shows("advert_box"));
    EXPECT_THAT(run.machine.dialogs.saved, IsEmpty());

    run.machine.application.pressBack();
    // Without a host to ask, going back from the main menu ends the program itself.
    EXPECT_EQ(run.machine.application.exitCode, 0);
    EXPECT_THAT(run.machine.log.errors, IsEmpty());
}

TEST(DeveloperKeys, RestartARunningGame) {
    // Both words leave the puzzle for a fresh main menu with one loop of music; the second also
    // turns on devMode.
    for (const std::string word : {"quzy", "wemxa"}) {
        GameRun run;
        run.start();
        run.play("easy", 0);
        run.type(word + "\n");
        EXPECT_EQ(run.puzzle(), nullptr);
        EXPECT_EQ(run.page(), "root");
        EXPECT_EQ(run.machine.audio.loops().size(), 1U);
        EXPECT_EQ(run.game.devMode, word == "wemxa");
        EXPECT_THAT(run.machine.log.errors, IsEmpty());
    }
}

TEST(DeveloperKeys, WipeTheStoreAndStillWorkAfterwards) {
    GameRun run;
    run.start();
    run.type("vqo\njyk\nqx\n");
    // The store must still be empty after the words that follow, so none of them may write the old
    // values back.
    EXPECT_THAT(run.machine.stores.read(GameVars::STORE_NAME), IsEmpty());
    EXPECT_TRUE(run.game.devMode);
    ASSERT_EQ(run.machine.dialogs.saved.size(), 1U);
    EXPECT_EQ(run.machine.dialogs.saved[0].suggestedName, "screen.png");
}

TEST(DeveloperKeys, AnExportedGameReplacesARunningOneUnlessItIsDamaged) {
    GameRun run;
    run.start();
    run.play("easy", 2);
    run.act("saveAndQuit");
    run.type("fritnazq\n");
    // A copy, so the exported bytes stay valid while later dialogs are opened.
    const auto [name, exported] = run.machine.dialogs.saved.at(0);
    EXPECT_EQ(name, "save.jsv");

    run.play("medium", 5);
    const auto running = run.puzzle()->save();
    run.type("zepu\n");
    // The export without its last byte. It must be refused before it touches the running puzzle or
    // the saved game, both of which are compared below.
    run.machine.dialogs.pick({exported.begin(), exported.end() - 1});
    run.machine.runFrames(3);
    EXPECT_THAT(run.machine.log.errors, ElementsAre("Failed to load"));
    EXPECT_EQ(run.puzzle()->save(), running);
    EXPECT_EQ(run.game.vars().get(keys::SAVED_GAME), exported);

    run.type("zepu\n");
    run.machine.dialogs.pick(exported);
    run.machine.runFrames(3);
    // The whole export replaces the running puzzle, and saving it again gives the same bytes.
    EXPECT_EQ(run.puzzle()->save(), exported);
}

}  // namespace
}  // namespace jigsaw
