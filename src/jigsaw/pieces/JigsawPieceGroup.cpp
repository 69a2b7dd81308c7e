/*
 * Moves joined pieces as one and merges groups that come close enough. The group's position is the
 * single source of truth: dragging, limits, glides and the magnet all change it, and
 * `positionPieces` derives every piece's place from it. Joining moves pieces from one group's list
 * to another's, and each piece shares ownership of its group, so an absorbed group can disappear
 * with its last piece.
 */
#include "jigsaw/pieces/JigsawPieceGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Numbers.h"

namespace jigsaw {
namespace {

using namespace std::chrono_literals;

constexpr auto CONSTRAIN_GLIDE_TIME = 300ms;

core::Point centreOf(const JigsawPieceQuad& piece) {
    return {piece.x, piece.y};
}

/// The box around the pieces, were they to lie where `centre` says.
template <class Centre>
Bounds boxOf(const std::vector<JigsawPieceQuad*>& pieces, Centre centre) {
    // Without pieces the box stays inside out, which exceeds no limit, so an empty group needs no
    // correction.
    constexpr double FAR = std::numeric_limits<double>::infinity();
    Bounds box{FAR, FAR, -FAR, -FAR};
    for (const JigsawPieceQuad* piece : pieces) {
        const core::Point at = std::invoke(centre, *piece);
        const Bounds reach = piece->extents();
        box = {std::min(box.left, at.x + reach.left), std::min(box.top, at.y + reach.top),
               std::max(box.right, at.x + reach.right), std::max(box.bottom, at.y + reach.bottom)};
    }
    return box;
}

}  // namespace

void JigsawPieceGroup::create(JigsawPieceQuad& piece) {
    piece.group = std::make_shared<JigsawPieceGroup>();
    piece.group->_pieces = {&piece};
    // A piece at (130, 40) whose final position is (100, 50) gives the group the position (30,
    // -10).
    piece.group->_position = centreOf(piece) - piece.finalPosition;
}

void JigsawPieceGroup::addPiece(JigsawPieceQuad& piece) {
    // Must come before the new assignment, which drops the piece's hold on its old group and may
    // destroy it.
    std::erase(piece.group->_pieces, &piece);
    piece.group = shared_from_this();
    _pieces.push_back(&piece);
    positionPieces();
}

void JigsawPieceGroup::setPosition(core::Point position) {
    _position = position;
    positionPieces();
}

void JigsawPieceGroup::positionPieces() {
    invalid = true;
    for (JigsawPieceQuad* piece : _pieces) {
        // Only the pieces are rounded. `_position` keeps its fraction, so rounding errors do not
        // add up over a glide.
        piece->x = core::roundHalfUp(_position.x + piece->finalPosition.x);
        piece->y = core::roundHalfUp(_position.y + piece->finalPosition.y);
    }
}

void JigsawPieceGroup::setDragging(bool dragging) {
    if (dragging) {
        // A glide still running would go on moving the group against the hand.
        endGlides();
    }
    for (JigsawPieceQuad* piece : _pieces) {
        piece->visible = true;
        piece->visibleInShadow = dragging;
    }
}

void JigsawPieceGroup::setInTray(bool inTray) {
    for (JigsawPieceQuad* piece : _pieces) {
        piece->visible = false;
        piece->visibleInShadow = false;
        piece->inTray = inTray;
    }
}

// A group that is too large stays flush with the left, or the top, edge.
JigsawPieceGroup::Correction JigsawPieceGroup::correction(const BoardLimits& limits, bool overTray) const {
    const auto [width, height] = limits.screen;
    const bool reachesOver = overTray && _pieces.size() == 1;
    // On a screen of 1000 x 800 with a tray of 100, the bottom limit is 300, or 400 for a single
    // piece that may reach over the tray.
    const Bounds allowed{-width / 2, -height / 2, width / 2, height / 2 - (reachesOver ? 0 : limits.traySize)};
    const Bounds current = boxOf(_pieces, centreOf);
    // The box for a group at position zero. Its distance from a limit is therefore the position
    // itself, not a shift: a solved left of 20 and a limit of -500 give -520.
    const Bounds solved = boxOf(_pieces, &JigsawPieceQuad::finalPosition);
    const auto along = [&](double Bounds::* low, double Bounds::* high) -> std::optional<double> {
        if (current.*low < allowed.*low) {
            return std::floor(allowed.*low - solved.*low);
        }
        if (current.*high > allowed.*high) {
            return std::floor(allowed.*high - solved.*high);
        }
        return std::nullopt;
    };
    return {along(&Bounds::left, &Bounds::right), along(&Bounds::top, &Bounds::bottom)};
}

void JigsawPieceGroup::constrain(const BoardLimits& limits) {
    if (const auto [x, y] = correction(limits, /*overTray=*/true); x || y) {
        setPosition({x.value_or(_position.x), y.value_or(_position.y)});
    }
}

void JigsawPieceGroup::softConstrain(const BoardLimits& limits, core::EventLoop& loop) {
    // Reads the first piece, so the group must not be an absorbed one.
    if (inTray()) {
        return;
    }
    const auto [x, y] = correction(limits, /*overTray=*/false);
    // An axis within its limits gets an empty tween in place of its last glide.
    _glideX = x ? glide(&core::Point::x, *x, CONSTRAIN_GLIDE_TIME, loop) : core::Tween();
    _glideY = y ? glide(&core::Point::y, *y, CONSTRAIN_GLIDE_TIME, loop) : core::Tween();
}

void JigsawPieceGroup::glideTo(core::Point target, core::Duration duration, core::EventLoop& loop,
                               std::function<void()> onArrival) {
    _glideX = glide(&core::Point::x, target.x, duration, loop);
    // Both axes take equally long, and only one carries `onArrival`, so that it is not called
    // twice.
    _glideY = glide(&core::Point::y, target.y, duration, loop, std::move(onArrival));
}

void JigsawPieceGroup::endGlides() {
    _glideX.cancel();
    _glideY.cancel();
}

core::Tween JigsawPieceGroup::glide(Axis axis, double target, core::Duration duration, core::EventLoop& loop,
                                    std::function<void()> onArrival) {
    // Each tween writes its own axis only, so the two do not undo each other. The step holds a
    // bare `this`: the group must outlive the glide or cancel it.
    const auto step = [this, axis, target, start = _position.*axis](double progress) {
        _position.*axis = std::lerp(start, target, progress);
        positionPieces();
    };
    return loop.tween({.duration = duration, .onStep = step, .onComplete = std::move(onArrival)});
}

JigsawPieceQuad* JigsawPieceGroup::snappedNeighbour(const JigsawPieceQuad& piece, const JigsawPlugLinkage& link) const {
    JigsawPieceQuad& other = link.otherThan(piece);
    // Pieces in the tray never attract, and links within the group are already joined.
    return !other.inTray && other.group.get() != this && link.snapped() ? &other : nullptr;
}

void JigsawPieceGroup::checkPlugs() {
    for (const JigsawPieceQuad* piece : _pieces) {
        for (const auto& link : piece->plugs) {
            if (const auto* neighbour = snappedNeighbour(*piece, link)) {
                setPosition(neighbour->group->position());
                // Stops at the first match, since a second neighbour could pull the group away
                // again. This only aligns the positions; `doSnap` does the joining.
                return;
            }
        }
    }
}

bool JigsawPieceGroup::doSnap(const std::function<void(core::Point seam)>& onJoin) {
    const std::size_t sizeBefore = _pieces.size();
    // NOLINTNEXTLINE(modernize-loop-convert): the list grows, and the newcomers' links count too.
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        const JigsawPieceQuad& piece = *_pieces[i];
        for (const auto& link : piece.plugs) {
            if (const auto* neighbour = snappedNeighbour(piece, link)) {
                // Iterates over a copy, because `addPiece` erases each newcomer from the
                // neighbour's own list.
                for (JigsawPieceQuad* newcomer : std::vector(neighbour->group->pieces())) {
                    addPiece(*newcomer);
                }
                // Taken after the join, when both pieces lie in place: centres at (100, 50) and
                // (200, 50) give (150, 50). Further links to the same group no longer count, so
                // each absorbed group is reported once.
                onJoin((centreOf(piece) + centreOf(*neighbour)) * 0.5);
            }
        }
    }
    return _pieces.size() > sizeBefore;
}

}  // namespace jigsaw
