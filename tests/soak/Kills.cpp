/*
 * Kills a playing process again and again, and checks each time that the store holds the last
 * finished autosave or the one being written. runKills starts this same executable as the victim,
 * whose side of the work is playUntilKilled. The victim announces each autosave before and after
 * it happens, Journal works out from those lines what the store may hold, and storedRecord reads
 * what it does hold. The storage folder outlives each victim, so the next one takes up the game
 * that the last one left.
 */
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <thread>

#include <fmt/core.h>
#include <unistd.h>

#include "core/Serialisation.h"
#include "jigsaw/play/PuzzleTable.h"
#include "platform/io/Files.h"
#include "soak/Player.h"
#include "soak/Soak.h"
#include "system_support/ChildProcess.h"

// The victim plays on the virtual clock. It saves dozens of times a second, so that kills do land inside writes.

namespace soak {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// The victim's lines: the first is followed by the puzzle's fingerprint.
constexpr std::string_view SAVING = "saving ";
constexpr std::string_view SAVED = "saved";
/// A win would clear the saved game, so play stops well short of it.
constexpr std::size_t FEWEST_GROUPS = 20;
// These limits are real time, unlike the victim's own clock.
constexpr auto LONGEST_START = 400ms;
constexpr auto LONGEST_PLAY = 400ms;

// The victim prints these and the parent compares them with its own, which relies on both running
// the same executable.
std::string fingerprintOf(const core::Value& record) {
    return record.isNull() ? "none" : std::to_string(std::hash<std::string_view>()(core::asText(record.asBytes())));
}

void announce(std::string_view line) {
    fmt::print("{}\n", line);
    // Output to a pipe is buffered, and SIGKILL gives no chance to write the rest. Without the
    // flush the parent would miss lines and judge the store wrongly.
    std::fflush(stdout);
}

/// What the store may hold after a victim that wrote `output`.
struct Journal {
    // Starts from the record found before, since a victim may die before its first autosave. For
    // the lines "saving 5", "saved", "saving 8" it ends with finished 5, begun 8 and one autosave,
    // so the store may hold 5 or 8. An empty begun matches no fingerprint.
    Journal(const core::Value& recordBefore, std::string_view output) : finished(fingerprintOf(recordBefore)) {
        for (const auto& line : core::split(output, '\n')) {
            if (line.starts_with(SAVING)) {
                begun = line.substr(SAVING.size());
            } else if (line == SAVED) {
                finished = begun;
                ++autosaves;
            }
        }
    }

    std::string finished;
    std::string begun;
    int autosaves = 0;
};

/// Gives the victim's output. Most kills wait for play to begin; the others strike while it starts and loads.
std::string killOnce(const fs::path& storage, Dice& dice) {
    support::ChildProcess victim({fs::read_symlink("/proc/self/exe"), "victim", storage,
                                  std::to_string(dice.below(std::numeric_limits<int>::max()))});
    const bool inPlay = !dice.oneIn(8);
    // A victim that has ended also stops the wait, so that its exit is reported below together
    // with its output.
    const auto playing = [&] { return !victim.running() || core::contains(victim.output(), SAVING); };
    require(!inPlay || support::eventually(playing), "The victim does not play");
    std::this_thread::sleep_for(dice.upTo(inPlay ? LONGEST_PLAY : LONGEST_START));
    victim.signal(SIGKILL);
    // Death by signal is reported as 128 plus its number, here 128 + 9 = 137. Any other code means
    // that the victim ended before the kill.
    require(victim.waitForExit() == 128 + SIGKILL, "The victim ended by itself: " + victim.output());
    return victim.output();
}

/// Throws unless every store opens.
core::Value storedRecord(const fs::path& folder) {
    core::Value record;
    std::error_code absent;
    // With the error code given, a folder that does not exist yet yields no files instead of
    // throwing, and the record stays null. Drafts end in ".draft" and are passed over.
    for (const auto& file : fs::directory_iterator(folder, absent)) {
        if (file.path().extension() == ".cbor") {
            const auto store = core::parseCbor(platform::readFile(file).value());
            require(store && store->is(core::Value::Kind::Map), "A store does not open: " + file.path().string());
            record =
                file.path().stem() == jigsaw::GameVars::STORE_NAME ? store->member(jigsaw::keys::SAVED_GAME) : record;
        }
    }
    return record;
}

bool holdsDraft(const fs::path& folder) {
    return fs::exists(folder / fmt::format(".{}.cbor.draft", jigsaw::GameVars::STORE_NAME));
}

}  // namespace

Figures runKills(int kills, std::uint64_t seed) {
    const support::TemporaryFolder storage;
    Dice dice(seed);
    Figures figures;
    core::Value record;
    while (figures["kills"] < kills) {
        const Journal journal(record, killOnce(storage.path(), dice));
        figures["saved games taken up again"] += !record.isNull() && !journal.begun.empty();
        record = storedRecord(storage / "stores");
        const auto found = fingerprintOf(record);
        // Anything else would mean a lost autosave or a half-written one.
        require(found == journal.finished || found == journal.begun, "The store does not hold the last autosave");
        const auto game = record.isNull() ? std::nullopt : jigsaw::SavedGame::parse(record.asBytes());
        require(record.isNull() || game, "The saved game is not whole");

        ++figures["kills"];
        figures["autosaves finished"] += journal.autosaves;
        // Two signs count: the store already holds a save whose end was not announced, or a draft
        // is left after at least one finished autosave.
        figures["kills inside an autosave's write"] +=
            found != journal.finished || (journal.autosaves > 0 && holdsDraft(storage / "stores"));
        // With so few groups left the next victim would not enter its loop or announce anything,
        // and killOnce would fail. The record is dropped along with the stores, or the next
        // Journal would expect a game that has been deleted.
        if (game && game->groups.size() <= FEWEST_GROUPS) {
            fs::remove_all(storage / "stores");
            record = {};
        }
    }
    return figures;
}

void playUntilKilled(const fs::path& storage, std::uint64_t seed) {
    Dice dice(seed);
    EditionRun run("showcase", storage, dice);
    Player player(run, dice);
    player.plan = {.difficulty = "expert", .picture = 0, .resume = true};
    player.proceedTo("game");
    player.pause();
    while (run.puzzle() && run.puzzle()->table().board().getGroups().size() > FEWEST_GROUPS) {
        player.proceed();
        // Announced before the clock moves, because the autosave happens during the advance. The
        // other way round, the store could hold a save that the parent has not heard of.
        announce(fmt::format("{}{}", SAVING, fingerprintOf(run.puzzle()->save().value())));
        run.machine.advance(1s);
        announce(SAVED);
        run.requireNoErrors();
    }
    require(run.puzzle(), "The puzzle is gone");
    // Returning would end the process with a code of its own, which the parent takes for a
    // failure. So it waits here for the kill.
    for (;;) {
        ::pause();
    }
}

}  // namespace soak
