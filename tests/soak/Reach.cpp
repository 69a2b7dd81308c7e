/*
 * Finds where a finger can take hold of a piece, on the board or in the tray, and checks the rules
 * that a puzzle must keep. gripOf and pullOf give a point or nothing; requireWithinReach turns
 * nothing into a fault. requireWhole instead compares the pieces, their groups and the tray with
 * one another. openBoard measures what the tray leaves free, for the checks as for the grips.
 */
#include "soak/Reach.h"

#include <algorithm>

#include <fmt/core.h>

#include "jigsaw/play/PuzzleTable.h"
#include "soak/Soak.h"

namespace soak {

core::Rect openBoard(const jigsaw::PuzzleTable& table) {
    const auto [width, height] = table.limits().screen;
    // The tray's top is in window pixels and is divided by the scale: on a screen 600 high, a top
    // at 100 and a scale of 0.5 give 200 + 300 = 500, so the board is open from -300 to 200.
    return {-width / 2, -height / 2, width, table.tray().area().y / table.boardScale() + height / 2};
}

std::optional<core::Point> gripOf(const jigsaw::JigsawPieceGroup& group, const jigsaw::PuzzleTable& table) {
    for (const auto* piece : group.pieces()) {
        // The quad's outer part is room for knobs, and mostly empty.
        const auto body = core::Rect{piece->x, piece->y}.inflated(piece->width / 4, piece->height / 4);
        // The centre is that of the part that shows, so the point stays clear of the tray even
        // where the tray cuts through the piece.
        if (const auto shown = body.intersected(openBoard(table)); !shown.empty()) {
            return shown.centre();
        }
    }
    return std::nullopt;
}

// The pull takes the piece that it reaches or, having reached none, the one that it began on. The strip scrolls
// sideways only, so what lies beside the window comes into it as it lies.
std::optional<core::Point> pullOf(const jigsaw::JigsawPieceQuad& piece, const jigsaw::PieceTrayUI& tray) {
    constexpr double STEP = 4;
    const core::Rect box = tray.boxOf(piece);
    // As wide as the piece's own box, not the window, so a piece scrolled out of sight is judged
    // too.
    const core::Rect strip{box.x, tray.area().y, box.width, tray.area().height};
    const core::Rect shown = box.intersected(strip);
    const auto takes = [&](core::Point from) {
        const auto* reached = tray.pieceUnder(from + PULL);
        return reached == &piece || (!reached && tray.pieceUnder(from) == &piece);
    };
    // From the middle of what shows outwards, as a player would try.
    for (double offset = 0; offset < shown.height / 2; offset += STEP) {
        // With 20 pixels showing, the offsets are 0, 4 and 8, each tried below the centre and then
        // above it.
        for (const double y : {shown.centre().y + offset, shown.centre().y - offset}) {
            if (const core::Point from{shown.centre().x, y}; strip.contains(from) && takes(from)) {
                return from;
            }
        }
    }
    return std::nullopt;
}

void requireWhole(const jigsaw::JigsawGameScene& puzzle) {
    const auto& tray = puzzle.table().tray().pieces();
    for (const auto& piece : puzzle.getJob().getPieces()) {
        // None would mean a lost piece, two a piece listed twice.
        require(std::ranges::count(piece->group->pieces(), piece.get()) == 1, "A piece is not in its group once");
        require(std::ranges::count(tray, piece.get()) == (piece->inTray ? 1 : 0), "The tray is wrong about a piece");
        require(piece->visible != piece->inTray, "A piece shows twice, or nowhere");
    }
    require(jigsaw::SavedGame::parse(puzzle.save().value()).has_value(), "The puzzle would not load again");
}

void requireWithinReach(const jigsaw::JigsawGameScene& puzzle) {
    const auto& table = puzzle.table();
    const auto [width, height] = table.limits().screen;
    const auto where = [&](core::Point point) {
        return fmt::format("at {}, {} on a screen of {} by {} with a tray of {}", point.x, point.y, width, height,
                           table.tray().area().height);
    };
    // Comes first, since with no open board every group on it would seem out of reach.
    require(!openBoard(table).empty(), "The tray hides the whole board " + where({}));
    for (const auto* group : table.board().getGroups()) {
        const auto& piece = *group->pieces().front();
        require(!group->dragging(), "A group is held by no finger");
        if (group->inTray()) {
            require(pullOf(piece, table.tray()).has_value(),
                    "A piece in the tray cannot be pulled out " + where(table.tray().centreOf(piece)));
        } else {
            require(gripOf(*group, table).has_value(),
                    fmt::format("A group of {} is out of reach {}", group->pieces().size(), where({piece.x, piece.y})));
        }
    }
}

}  // namespace soak
