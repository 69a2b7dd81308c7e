/*
 * Drives the real state classes (saved variables, badges and grants, content packs, ini files and
 * sound) over a test platform and a fake host. Finishing or starting a picture runs through
 * GameLogic or Achievements into GameVars and its store, while grants go out through the API to
 * the host. Loaded packs end up in AssetLibrary, from which AudioManager takes its sounds. Loads
 * and fetches complete in machine.settle(), so their results are checked after it.
 */
#include <gmock/gmock.h>

#include "jigsaw/state/Achievements.h"
#include "jigsaw/state/AssetLibrary.h"
#include "jigsaw/state/AudioManager.h"
#include "jigsaw/state/BadgeStates.h"
#include "jigsaw/state/GameLogic.h"
#include "jigsaw/state/GameVars.h"
#include "jigsaw/state/IniLoader.h"
#include "jigsaw/state/PackLoader.h"
#include "platform/io/Files.h"
#include "platform/io/Pack.h"
#include "platform/io/Stores.h"
#include "qmgameapi/ApiClass.h"
#include "qmgameapi/QMGameAPI.h"
#include "support/FakeGameHost.h"
#include "support/NoFreeFileHandles.h"
#include "support/TestPlatform.h"

namespace jigsaw {
namespace {

using core::Value;
using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

platform::Pack packOf(const core::TextPairs& files) {
    platform::Pack pack;
    for (const auto& [name, text] : files) {
        pack.entries.push_back({name, core::toBytes(text)});
    }
    return pack;
}

/// Stands in for the game's content check.
void refuseMarked(const platform::Pack& pack, std::string_view /*baseName*/) {
    if (pack.find("refused")) {
        throw platform::PackError("it is marked");
    }
}

// Members are built in the order of their declaration and the later ones are given the earlier
// ones, so machine must stay first and vars must stay ahead of achievements, logic and audio.
class GameState : public testing::Test {
protected:
    GameState() {
        api.create("test");
        host.offer("grantAchievement");
    }

    // Reads the store afresh instead of asking vars, so a test sees what was written and not what
    // is merely held in memory.
    Value stored(std::string_view key) { return Value(machine.stores.read(GameVars::STORE_NAME)).member(key); }

    void finish(int picture, std::string_view difficulty) {
        vars.set(keys::DIFFICULTY, difficulty);
        logic.level = picture;
        logic.nextLevel();
    }

    // Returns "loaded" or the reason for the failure. The callbacks write to the local outcome,
    // which is declared before request and so outlives it; the check for "pending" proves that
    // neither callback runs inside the call itself.
    std::string load(std::string_view pack) {
        std::string outcome = "pending";
        const auto request =
            packs.loadAssetSWF(pack, [&] { outcome = "loaded"; }, [&](const std::string& reason) { outcome = reason; });
        EXPECT_EQ(outcome, "pending");
        machine.settle();
        return outcome;
    }

    support::TestPlatform machine;
    qmgameapi::QMGameAPI api{machine.log};
    qmgameapi::ApiClass apiClass{api};
    support::FakeGameHost host{apiClass.table()};
    GameVars vars{machine.stores, machine.log};
    Achievements achievements{vars, api, machine.clock, machine.log};
    GameLogic logic{vars, achievements};
    AssetLibrary assets{machine.images(), machine.audio, machine.fonts(), machine.log};
    PackLoader packs{assets, api, machine.loop, machine.log, machine.folders.application, "jigsaw", refuseMarked};
    AudioManager audio{vars, assets};
};

TEST_F(GameState, FlagsAreJudgedByTheirText) {
    // Case matters, so "False" counts as true while "false" does not. Each leading "!" turns the
    // answer round once.
    const std::pair<Value, bool> cases[] = {{Value(), false},       {false, false}, {0, false},     {"", false},
                                            {"false", false},       {"no", false},  {"off", false}, {"0", false},
                                            {Value::List(), false}, {true, true},   {2, true},      {"False", true},
                                            {"yes", true}};
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value.toText());
        vars.set("flag", value);
        EXPECT_EQ(vars.getBool("flag"), expected);
        EXPECT_EQ(vars.getBool("!flag"), !expected);
        EXPECT_EQ(vars.getBool("!!flag"), expected);
    }
}

TEST_F(GameState, DeclaredFieldsKeepTheirType) {
    vars.set("music", "");
    // A declared bool field converts differently from getBool(): the text "no" becomes true here,
    // though getBool() judges it false. The empty text is false in both.
    vars.set("sounds", "no");
    vars.set("levelSeed", "4294967295");
    EXPECT_FALSE(vars.music);
    EXPECT_EQ(vars.get("sounds"), true);
    EXPECT_EQ(vars.levelSeed, 4294967295U);
}

TEST_F(GameState, OnlySavedKeysComeBackOrAreCleared) {
    vars.set("first", core::Bytes{1, 2});
    vars.save({"first"});
    vars.set("first", "changed");
    vars.set("unsaved", 1);
    // Nothing is set under this key when it is saved, yet load() puts null over the 2 that is set
    // afterwards.
    vars.save({"nothing"});
    vars.set("nothing", 2);

    vars.load();
    EXPECT_EQ(vars.get("first"), Value(core::Bytes{1, 2}));
    EXPECT_TRUE(vars.get("nothing").isNull());

    vars.clear();
    vars.load();
    EXPECT_TRUE(vars.get("first").isNull());
    EXPECT_EQ(vars.get("unsaved"), 1);
}

TEST_F(GameState, ProgressThatCouldNotBeLoadedIsNeitherLostNorSavedOver) {
    vars.set(keys::BADGE_STATES, Value::List{3});
    vars.set(keys::SAVED_GAME, core::Bytes{1});
    vars.save({keys::BADGE_STATES, keys::SAVED_GAME});
    const auto before = platform::readFile(machine.stores.pathOf(GameVars::STORE_NAME));

    GameVars later{machine.stores, machine.log};
    {
        // While this object lives no file can be opened, so load() fails and the save must leave
        // the store alone. The inner block ends before the file is read again for the comparison.
        const support::NoFreeFileHandles exhausted;
        later.load();
        later.set(keys::SAVED_GAME, core::Bytes{2});
        later.save({keys::BADGE_STATES, keys::SAVED_GAME});
    }
    EXPECT_TRUE(later.get(keys::BADGE_STATES).isNull());
    EXPECT_EQ(platform::readFile(machine.stores.pathOf(GameVars::STORE_NAME)), before);

    // The first save that can read the store loads it, and stored progress wins over what was never loaded.
    later.save({keys::BADGE_STATES});
    EXPECT_EQ(later.get(keys::BADGE_STATES), Value(Value::List{3}));
    // The value set while loading failed was replaced by the stored one when the save above loaded
    // the store, so it has to be set again.
    later.set(keys::SAVED_GAME, core::Bytes{2});
    later.save({keys::SAVED_GAME});
    EXPECT_EQ(stored(keys::BADGE_STATES), Value(Value::List{3}));
    EXPECT_EQ(stored(keys::SAVED_GAME), Value(core::Bytes{2}));
}

TEST(IniLoader, ReadsTheKeysOfWellFormedLines) {
    // The byte order mark is skipped, and lines that start with # or have no = are dropped. A
    // value ends at a second =, so a gets b; a missing name becomes the empty key, and the later k
    // wins. The escape \xBF ends at the n because that is no hex digit; a name starting with a to
    // f would be swallowed by it.
    EXPECT_EQ(IniLoader::parse("\xEF\xBB\xBFname = first\r\n  # note = x\nplain\n a = b = c\n=bare\nk=1\n\tk = 2 \f"),
              (core::TextTable{{"name", "first"}, {"a", "b"}, {"", "bare"}, {"k", "2"}}));
    EXPECT_EQ(IniLoader::load("/no/such/game.ini"), std::nullopt);
}

TEST_F(GameState, TheFirstFetchedIniNamesTheContentFolder) {
    machine.http.serve("/one", "gameName = one");
    machine.http.serve("/two", "gameName = two");
    machine.http.refuse("/none");
    std::string assetDir;
    std::vector<std::string> names;
    for (const std::string file : {"none", "one", "two"}) {
        // The loader is a temporary that is gone after this statement, while request lives until
        // the answer has come. The failed fetch leaves assetDir empty, "one" fills it, and "two"
        // is delivered without changing it.
        const auto request = EmbeddedIniLoader(machine.http, assetDir).load("http://host/" + file, [&](auto table) {
            names.push_back(table ? table->at("gameName") : "failed");
        });
        machine.settle();
    }
    EXPECT_THAT(names, ElementsAre("failed", "one", "two"));
    EXPECT_EQ(assetDir, "one/");
}

TEST_F(GameState, ABadgeOnlyRisesAndTheNextPictureUnlocks) {
    finish(3, "expert");
    // The lower result leaves the badge at 4 but is still granted. The empty difficulty below
    // counts as easy, badge 1, and finishing picture 1 does not pull the unlock progress back from
    // 4.
    finish(3, "hard");
    finish(1, "");
    EXPECT_EQ(stored(keys::BADGE_STATES).asList().at(3), 4);
    EXPECT_EQ(stored(keys::BADGE_STATES).asList().at(1), 1);
    EXPECT_EQ(stored(keys::UNLOCK_PROGRESS), 4);
    EXPECT_THAT(host.heard, ElementsAre("grantAchievement(completeexpert)", "grantAchievement(completehard)",
                                        "grantAchievement(completeeasy)"));
}

TEST_F(GameState, APictureOutsideTheListLeavesTheBadgesAlone) {
    for (const int picture : {-1, 20, 32767}) {
        achievements.trackStartLevel(picture);
        finish(picture, "hard");
    }
    // Parentheses build twenty entries of -1, the mark of a picture never started; braces would
    // build a list of two.
    EXPECT_EQ(stored(keys::BADGE_STATES), Value(Value::List(20, -1)));
}

TEST_F(GameState, HarderFinishesCountTowardsEasierMilestones) {
    for (int picture = 0; picture < 4; ++picture) {
        finish(picture, "expert");
    }
    EXPECT_THAT(host.take("complete5"), IsEmpty());
    // The fifth finish brings medium and easy to five, while hard and expert stand at four. take()
    // also discards the calls it does not return, so completeexpert and completemedium do not turn
    // up later.
    finish(4, "medium");
    EXPECT_THAT(host.take("complete5"),
                ElementsAre("grantAchievement(complete5medium)", "grantAchievement(complete5easy)"));
    for (int picture = 5; picture < 19; ++picture) {
        finish(picture, "medium");
    }
    EXPECT_THAT(host.take(), IsEmpty());
    finish(19, "easy");
    EXPECT_THAT(host.take("all"), ElementsAre("grantAchievement(completealleasy)"));
}

TEST_F(GameState, StartingPicturesGrantsTheFirstAndTheLast) {
    // Two entries instead of twenty make the list unusable, so its 4s are dropped and each picture
    // that is started goes to 0.
    vars.set(keys::BADGE_STATES, Value::List{4, 4});
    for (int picture = 0; picture < 19; ++picture) {
        achievements.trackStartLevel(picture);
    }
    EXPECT_THAT(host.take(), ElementsAre("grantAchievement(playfirst)"));
    achievements.trackStartLevel(19);
    EXPECT_THAT(host.take(), ElementsAre("grantAchievement(playall)"));
    EXPECT_EQ(stored(keys::BADGE_STATES), Value(Value::List(20, 0))) << "a short list counts for nothing";
}

TEST_F(GameState, AGrantThatCannotBeReportedIsStillKeptWithItsFirstTime) {
    api.__dispose();
    achievements.grant("save");
    machine.advance(std::chrono::seconds(5));
    achievements.grant("save");
    EXPECT_EQ(machine.log.count("Achievement Grant Error"), 1);
    EXPECT_EQ(stored(keys::ACHIEVEMENTS).member("save"), support::VirtualClock::START_EPOCH_MILLISECONDS);
}

TEST_F(GameState, TheHostsCopyOfAPackReplacesThePackagedFiles) {
    machine.package("jigsaw/menu.pak", packOf({{"menus.xml", "packaged"}, {"other", "kept"}}).serialise());
    EXPECT_EQ(load("menu"), "loaded");
    EXPECT_EQ(assets.getText("menus.xml"), "packaged");

    const support::TemporaryFolder downloads;
    const auto copy = downloads.write("copy", core::asText(packOf({{"menus.xml", "newer"}}).serialise()));
    // Until this offer the host has no getFilePath, so the first load left no call in host.heard.
    host.offer("getFilePath", copy.string());
    EXPECT_EQ(load("menu"), "loaded");
    EXPECT_THAT(host.heard, ElementsAre("getFilePath(jigsaw/menu.pak)"));
    EXPECT_EQ(assets.getText("menus.xml"), "newer");
    EXPECT_EQ(assets.getInstance("other"), core::toBytes("kept"));
    EXPECT_EQ(assets.getInstance("absent"), std::nullopt);
}

TEST_F(GameState, ACopyThatIsDamagedOrRefusedGivesWayToThePackagedPack) {
    machine.package("jigsaw/menu.pak", packOf({{"menus.xml", "packaged"}}).serialise());
    const support::TemporaryFolder downloads;
    for (const std::string& copy :
         {std::string("no archive"),
          std::string(core::asText(packOf({{"menus.xml", "newer"}, {"refused", ""}}).serialise()))}) {
        const auto place = downloads.write("copy", copy);
        host.offer("getFilePath", place.string());
        EXPECT_EQ(load("menu"), "loaded");
        EXPECT_EQ(assets.getText("menus.xml"), "packaged");
        EXPECT_EQ(assets.getInstance("refused"), std::nullopt);
        EXPECT_THAT(machine.log.errors,
                    ElementsAre(AllOf(HasSubstr(place.string()), EndsWith("; the packaged one is used"))));
        machine.log.errors.clear();
    }

    // The host still offers the refused copy, so now both places fail: the packaged pack's reason
    // is reported, and the entries registered earlier stay in use.
    machine.package("jigsaw/menu.pak", packOf({{"menus.xml", "marked"}, {"refused", ""}}).serialise());
    EXPECT_THAT(load("menu"), HasSubstr("menu.pak is refused: it is marked"));
    EXPECT_EQ(assets.getText("menus.xml"), "packaged");
}

TEST_F(GameState, WhatCannotBeLoadedIsReportedByName) {
    machine.package("jigsaw/7.pak", "no archive");
    EXPECT_THAT(load("7"), HasSubstr("7.pak"));
    EXPECT_THAT(load("8"), HasSubstr("8.pak"));

    // The font definition is reported on registering, the image only when it is required, which
    // fixes the order of the log lines. The two failed loads above told their callback alone.
    assets.registerPack(packOf({{"bad.png", "text"}, {"title.fontdef", ""}}));
    EXPECT_THROW((void)assets.requireImage("bad.png"), MissingAsset);
    EXPECT_THAT(machine.log.errors, ElementsAre(HasSubstr("title.swf"), HasSubstr("bad.png")));
}

TEST_F(GameState, OneLoopPlaysAndTheSettingsGateAllSound) {
    audio.playMusic();
    audio.playSound("gameWin");
    assets.registerPack(packOf({{"music.mp3", "loop"}, {"gameWin.mp3", "chime"}}));
    audio.playMusic();
    audio.playMusic();
    audio.handleMusicSettingChange();
    audio.playSound("gameWin");
    // Three calls came after the music was registered, yet two loops were started and one is left,
    // so the earlier one was stopped.
    EXPECT_EQ(machine.audio.loopsStarted, 2);
    ASSERT_EQ(machine.audio.loops().size(), 1U);
    EXPECT_EQ(machine.audio.loops()[0].volume, 0.5);

    vars.music = vars.sounds = false;
    audio.handleMusicSettingChange();
    audio.playMusic();
    audio.playSound("gameWin");
    EXPECT_THAT(machine.audio.loops(), IsEmpty());
    ASSERT_EQ(machine.audio.played.size(), 1U);
    EXPECT_EQ(machine.audio.played[0].sound, core::toBytes("chime"));
}

}  // namespace
}  // namespace jigsaw
