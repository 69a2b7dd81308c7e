/*
 * Drives whole runs of the game through its menu actions, puzzles and host pages, and checks what
 * the player sees, what the host hears and what is saved. Most tests start a run, act on it and
 * then read the page, the log or the store. Where a test needs a moment in the middle of a load or
 * a cut, it calls the game directly and counts the frames itself, because the helpers of GameRun
 * would run past that moment.
 */
#include <gmock/gmock.h>

#include "GameRun.h"
#include "jigsaw/play/JigsawGameScene.h"
#include "jigsaw/state/BadgeStates.h"
#include "jigsaw/state/Difficulty.h"

namespace jigsaw {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

SavedGame recordOf(const GameRun& run) {
    // Needs a puzzle in play. Both calls of value() throw if there is nothing to save or the bytes
    // cannot be parsed, so a test stops here and not at a later comparison.
    return SavedGame::parse(run.puzzle()->save().value()).value();
}

/// The same puzzle with every piece joined, which is won as soon as it is loaded.
core::Bytes solved(SavedGame record) {
    SavedGame::Group all;
    for (const auto& group : record.groups) {
        all.uids.insert(all.uids.end(), group.uids.begin(), group.uids.end());
    }
    // Only the groups are replaced. The seed and the rest of the record stay, so the pieces are
    // cut as before.
    record.groups = {all};
    return record.toBytes();
}

TEST(Actions, MenuChangesReportTheGamesState) {
    // The cases share one run, so each starts on the page that the last one left. forceMenu
    // reports the main menu before the page it was given. Blanks and tabs around words do not
    // matter, but capitals do: "Quit" is unknown, and the actions after it still run. An address
    // without an @ is not sent, nor is anything when collectEmail lacks its words, and a further
    // word after a value is ignored.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"setMenu difficulty", {}},
        {"setMenu selectJigsaw", {"reportGameState(level_select)"}},
        {"forceMenu win", {"reportGameState(main_menu)", "showAdvertisement(,)", "reportGameState(game_end)"}},
        {" setMenu \t root ", {"reportGameState(main_menu)", "showAdvertisement(,)"}},
        {"Quit;; more_games; tarnwick", {"qmRequestShowMoreGames()", "openAppPurchasePage(com.quillmoor.tarnwick)"}},
        {"setVar mail nobody; collectEmail who mail; collectEmail", {}},
        {"setVar mail a@b ignored; collectEmail who mail", {"gamedataSubscribeEmail(a@b,,,)"}},
    };
    GameRun run;
    run.start();
    for (const auto& [action, expected] : cases) {
        // Drops what was heard so far, so that the list below holds the calls of this case alone.
        run.host.take();
        run.act(action);
        // Leaves out the calls that place and remove the advert box, such as qmShowAd(.
        // "showAdvertisement(" stays, since it has no "(" right after "Ad".
        std::erase_if(run.host.heard, [](const std::string& entry) { return core::contains(entry, "Ad("); });
        EXPECT_EQ(run.host.heard, expected) << action;
    }
    EXPECT_TRUE(run.machine.log.has("Unknown action: Quit"));
    EXPECT_FALSE(run.menu().onBackButton()) << "the main menu empties the history";
}

TEST(Actions, AMenuNeedsAMenuScene) {
    GameRun run;
    // The second action shows whether the rest of the line still runs after the first one throws.
    // It must not, so "after" stays false.
    const auto showMenu = [&] { run.game.actions().doAction("setMenu root; setVar after 1"); };
    EXPECT_THAT(showMenu, testing::ThrowsMessage<std::logic_error>(HasSubstr("(A)!")));
    EXPECT_FALSE(run.game.vars().getBool("after"));
    run.start();
    run.game.stop();
    EXPECT_THAT(showMenu, testing::ThrowsMessage<std::logic_error>(HasSubstr("(A)!")))
        << "a stopped game builds no menus";
}

TEST(Actions, ANewMenuSceneIsTheOneThatMenusGoToBeforeItTakesOver) {
    GameRun run;
    run.start();
    // Each page that is cleared, on the scene that leaves and on the one that enters, tells the host.
    std::vector<PhotoshopMenuSystemScene*> current;
    run.host.onCommand = [&](const std::string& name) {
        if (name == "qmRemoveAd") {
            current.push_back(run.game.actions().menuSystem().get());
        }
    };
    const PhotoshopMenuSystemScene* before = &run.menu();
    run.act("forceMenu difficulty");
    // The handler writes to a vector that is destroyed before the run is, so it must be gone by
    // the time the run ends.
    run.host.onCommand = nullptr;
    EXPECT_NE(&run.menu(), before);
    EXPECT_GE(current.size(), 3U);
    EXPECT_THAT(current, Each(&run.menu()));
}

TEST(Actions, TheGridFollowsTheDifficultyAndTheOrientation) {
    // The game is not started, so the landscape of its ini does not count yet, and the first two
    // grids are upright. A missing word and "Hard" both fall back to medium, which gives the two
    // warnings: 6 by 8 at first, and 10 by 5 once the orientation is set.
    const std::pair<std::string, PieceCounts> cases[] = {{"setDifficulty hard", {8, 12}},
                                                         {"setDifficulty", {6, 8}},
                                                         {"setVar orientation landscape; setDifficulty hard", {14, 6}},
                                                         {"setDifficulty Hard", {10, 5}}};
    GameRun run;
    for (const auto& [action, counts] : cases) {
        run.act(action);
        EXPECT_EQ(getNumPieces(run.game.vars()), counts) << action;
    }
    EXPECT_EQ(run.machine.log.count("Unknown difficulty, using medium"), 2);
}

TEST(Actions, ALockedPictureStartsOnlyWhenForced) {
    GameRun run;
    run.start();
    // Progress 5 keeps picture 7 locked. "0x7" has to be read as 7 for that: read as 0, it would
    // name an open picture and the puzzle would start. "7th" below is read as 7 too.
    run.act("setVar unlockProgress 5; setDifficulty easy; selectJigsaw 0x7");
    EXPECT_EQ(run.page(), "root");
    EXPECT_EQ(run.machine.audio.played.size(), 1U);
    run.act("selectJigsawForced 7th");
    EXPECT_EQ(recordOf(run).currentLevel, 7);
}

TEST(Puzzles, ASavedPuzzleIsResumedAndWonOnItsOwnDifficultyInTheNextRun) {
    const support::TemporaryFolder storage;
    SavedGame saved;
    {
        GameRun run({.storage = storage.path()});
        run.start();
        EXPECT_FALSE(run.shows("load_button"));
        run.play("hard", 3);
        saved = recordOf(run);
        run.tap("game_save_icon");
        EXPECT_THAT(run.host.heard, Contains("grantAchievement(save)"));
        EXPECT_TRUE(run.shows("load_button"));
    }
    GameRun run({.storage = storage.path()});
    run.start();
    run.tap("load_button");
    EXPECT_EQ(recordOf(run), saved);
    // Nothing sets a difficulty in this run, so the value can only have come with the loaded game.
    EXPECT_EQ(run.game.vars().getNumber(keys::MESS_UP_MAGNITUDE), findDifficulty("hard")->messUpMagnitude)
        << "the same cut as the one that was saved";
    EXPECT_THAT(run.host.heard, Contains("grantAchievement(load)"));

    // Loads the same puzzle as already solved. The win page comes after three seconds and a click,
    // and it must show the badge of the saved difficulty.
    run.game.actions().loadGameFrom(solved(saved));
    run.machine.runFor(3s);
    run.machine.click(core::Point{500, 200});
    run.machine.runFrames();
    EXPECT_TRUE(run.shows("hard_win"));
    EXPECT_FALSE(run.shows("easy_win"));
    EXPECT_EQ(BadgeStates(run.game.vars()).of(3), 3);
    run.tap("main_menu_button");
    // A puzzle that is won leaves no saved game to load.
    EXPECT_FALSE(run.shows("load_button"));
    EXPECT_THAT(run.machine.log.errors, IsEmpty());
}

TEST(Puzzles, ALoadThatWasGivenUpIsNotAppliedToTheNextPuzzle) {
    GameRun run;
    run.start();
    run.play("easy", 1);
    const SavedGame first = recordOf(run);
    run.act("saveAndQuit");
    // Called directly, because act would run frames and finish the load. Going back has to come
    // while it is still pending.
    run.game.actions().doAction("loadGame");
    run.machine.application.pressBack();
    run.play("easy", 1);
    // A load that still came through would bring back the seed of the first puzzle.
    EXPECT_NE(recordOf(run).levelSeed, first.levelSeed);
}

TEST(Puzzles, HurryTheirFramesOnlyWhileTheCutRuns) {
    GameRun run;
    run.start();
    // Dispatched without the frames that act adds, so that the test can stop after the first one,
    // before the cut is done.
    run.machine.loop.dispatch([&] { run.game.actions().doAction("setDifficulty expert; selectJigsaw 0"); });
    run.machine.runFrames(1);
    EXPECT_TRUE(run.machine.loop.hurried()) << "the creating page is shown, and the cut is to begin";
    run.machine.runFrames(3);
    run.machine.advance(std::chrono::seconds(1));
    EXPECT_NE(JigsawGameScene::currentGame(run.game), nullptr);
    EXPECT_FALSE(run.machine.loop.hurried());
}

TEST(Puzzles, SaveTheSeedOfTheirCutWhateverTheStateBagSaysMeanwhile) {
    GameRun run;
    run.start();
    run.play("easy", 1);
    const SavedGame first = recordOf(run);
    run.game.actions().loadGameFrom(first.toBytes());
    // One frame leaves the load under way. The variables then change before the cut is finished,
    // and the saved record must still match the one that was loaded.
    run.machine.runFrames(1);
    run.act("setVar levelSeed 5; setVar numPieces 9");
    EXPECT_EQ(recordOf(run), first);
}

TEST(Puzzles, AResizeKeepsTheRunningPuzzle) {
    GameRun run;
    run.start();
    run.play("easy", 1);
    const JigsawGameScene* running = run.puzzle();
    run.machine.resizeWindow({800, 500});
    run.machine.runFrames(3);
    EXPECT_EQ(run.puzzle(), running);
    EXPECT_EQ(run.game.getScenes().size(), 2U);
}

TEST(Puzzles, WhatCannotBeCutOrLoadedLeavesThePlayerOnThePageBefore) {
    GameRun run({.missingPack = "4.pak"});
    // Written before the start, so the run finds a saved game that it cannot parse.
    run.machine.stores.write(GameVars::STORE_NAME, {{"savedGame", core::Bytes{1, 2, 3}}});
    run.start();
    run.tap("load_button");
    run.act("selectJigsaw 1");
    EXPECT_EQ(run.page(), "root");
    run.act("setDifficulty easy; setMenu selectJigsaw; selectJigsaw 4");
    EXPECT_EQ(run.page(), "selectJigsaw");
    // One error for each attempt, in order: the bytes that are no game, picture 1 chosen before a
    // difficulty was set, and picture 4, whose pack is missing.
    EXPECT_THAT(run.machine.log.errors, ElementsAre("Failed to load", HasSubstr("Cannot make"), HasSubstr("4.pak")));
    // A failed load leaves the stored bytes as they were.
    EXPECT_EQ(run.stored(keys::SAVED_GAME), core::Value(core::Bytes{1, 2, 3}));
}

TEST(HostPages, TheAdvertBoxIsPlacedAndStepsOn) {
    GameRun run;
    run.start();
    const auto& placeholder = *run.menu().getAssetDefinition("ad_placeholder");
    // The host is given the corner that the menu atlas notes for the placeholder, so the expected
    // call is built from the same two fields.
    const core::Value corner = core::Value::List{placeholder.extendedField("uiX"), placeholder.extendedField("uiY")};
    EXPECT_EQ(run.host.heard.back(), "qmShowAd(" + corner.toText() + ")");
    run.tap("ad_next_game_button");
    EXPECT_EQ(run.host.heard.back(), "qmShowNextAd()");
    run.act("setMenu selectJigsaw");
    EXPECT_EQ(run.host.heard.back(), "qmRemoveAd()");
}

TEST(HostPages, TheNewsletterTakesOneAddressForGood) {
    GameRun run;
    run.start();
    run.act("forceMenu win");
    EXPECT_FALSE(run.shows("email_box")) << "the host offers no more games";

    run.host.setFlag("showMoreGamesButtons", true);
    run.act("forceMenu win");
    run.tap("email_box");
    run.type("ann");
    // "ann" has no @, so nothing is sent and the text stays in the box. What is typed next is
    // added to it, and the second attempt sends the whole.
    run.tap("email_submit_button");
    EXPECT_FALSE(run.shows("email_thanks"));
    run.tap("email_box");
    run.type("@example.org");
    run.tap("email_submit_button");
    EXPECT_THAT(run.host.take("Email"), ElementsAre("gamedataSubscribeEmail(ann@example.org,,,)"));
    EXPECT_TRUE(run.shows("email_thanks"));
    EXPECT_EQ(run.stored(keys::SUBMITTED_EMAIL), true);

    // The stored flag now keeps both the box and the thanks off the page.
    run.act("forceMenu win");
    EXPECT_FALSE(run.shows("email_thanks") || run.shows("email_box"));
    EXPECT_THAT(run.game.root()->children(), IsEmpty());
}

}  // namespace
}  // namespace jigsaw
