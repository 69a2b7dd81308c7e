/*
 * Parses a saved game, checks that it survives being written and parsed again, then cuts a puzzle
 * by its recipe and puts the pieces where the record says. After a second of virtual time, every
 * piece outside the tray must be near the screen, whatever position was saved.
 */
#include "jigsaw/play/SavedGame.h"

#include "fuzz/frame/Target.h"
#include "jigsaw/pieces/JigsawPieceGroup.h"
#include "jigsaw/pieces/LiveSlicerJob.h"
#include "jigsaw/pieces/PieceUid.h"
#include "support/VirtualLoop.h"

namespace fuzz {
namespace {

using namespace jigsaw;

/// Small, so that a cut is quick.
constexpr BoardLimits LIMITS{{200, 150}, 30};
constexpr core::Size PICTURE{190, 110};
constexpr int PLUG_SIDE = 128;

void layOut(const SavedGame::Group& record, const ISlicerJob::Pieces& pieces, core::EventLoop& loop) {
    // The first piece's group takes in all the others and then gets the record's place. The list
    // of uids must not be empty here.
    JigsawPieceGroup& group = *pieces.at(pieceIndex(record.uids.front()))->group;
    for (const std::uint32_t uid : std::span(record.uids).subspan(1)) {
        group.addPiece(*pieces.at(pieceIndex(uid)));
    }
    group.setInTray(record.inTray);
    group.setPosition(record.position);
    group.softConstrain(LIMITS, loop);
}

}  // namespace

/// The input is a record. One that is accepted is cut and laid out.
void savedGame(core::ByteView input) {
    const auto game = SavedGame::parse(input);
    if (!game) {
        return;
    }
    require(SavedGame::parse(game->toBytes()) == game, "What was loaded can be saved again");

    support::VirtualLoop time;
    const CutRecipe recipe{
        .seed = game->levelSeed, .grid = {game->columns, game->rows}, .jitter = game->messUpMagnitude};
    LiveSlicerJob job(recipe, PICTURE, core::Image(PLUG_SIDE, PLUG_SIDE), time.clock, time.log);
    // The pieces must be cut before `getPieces` is used below.
    job.doWork();

    for (const auto& record : game->groups) {
        layOut(record, job.getPieces(), time.loop);
    }
    // `softConstrain` was given the loop, so time has to pass before the positions are checked.
    time.advance(std::chrono::seconds(1));
    time.runFrames();
    for (const auto& piece : job.getPieces()) {
        // Twice the screen either way: x between -400 and 400, y between -300 and 300.
        const bool nearby =
            std::abs(piece->x) < 2 * LIMITS.screen.width && std::abs(piece->y) < 2 * LIMITS.screen.height;
        require(piece->inTray || nearby, "A piece glides back, however far away it was");
    }
}

}  // namespace fuzz
