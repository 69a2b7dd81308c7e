/*
 * Turns a puzzle in progress into a flat big-endian record and back. Fields carry no names, so the
 * writing and the reading code must keep the same order and widths. Reading goes through a Reader
 * that remembers a shortfall, which lets `parse` run to the last field before it asks whether
 * anything failed. What was read is then checked as a whole before it is handed out.
 */
#include "jigsaw/play/SavedGame.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "jigsaw/cutting/JigsawSlicer.h"
#include "jigsaw/pieces/PieceUid.h"

namespace jigsaw {
namespace {

template <class T>
using BytesOf = std::array<std::uint8_t, sizeof(T)>;

/// From the machine's byte order to big-endian, or back.
template <std::size_t N>
std::array<std::uint8_t, N> reordered(std::array<std::uint8_t, N> bytes) {
    // Reversing is its own inverse, so one function serves both directions. On a little-endian
    // machine the 32-bit value 1 lies as 01 00 00 00 and goes out as 00 00 00 01.
    if constexpr (std::endian::native == std::endian::little) {
        std::ranges::reverse(bytes);
    }
    return bytes;
}

template <class T>
void write(core::Bytes& bytes, T value) {
    for (const std::uint8_t byte : reordered(std::bit_cast<BytesOf<T>>(value))) {
        bytes.push_back(byte);
    }
}

/// Gives zeros once the bytes have run out, so that the length is checked in one place.
class Reader {
public:
    explicit Reader(core::ByteView bytes) : _rest(bytes) {}

    template <class T>
    T read() {
        BytesOf<T> bytes{};
        // Failure sticks: with 3 bytes left a 4-byte read fails, and a 1-byte read after it gives
        // zero too instead of taking a stray byte.
        _failed = _failed || _rest.size() < bytes.size();
        if (!_failed) {
            std::ranges::copy(_rest.first(bytes.size()), bytes.begin());
            _rest = _rest.subspan(bytes.size());
        }
        return std::bit_cast<T>(reordered(bytes));
    }

    int readCount() {
        const int count = read<std::int16_t>();
        // A bad count fails the whole record and comes back as 0, so the caller's loop ends at
        // once and no count leads to more than 1024 rounds.
        _failed = _failed || count < 0 || count > SavedGame::MAX_PIECES;
        return _failed ? 0 : count;
    }

    [[nodiscard]] bool tookEverything() const { return !_failed && _rest.empty(); }

private:
    core::ByteView _rest;
    bool _failed = false;
};

SavedGame::Group readGroup(Reader& reader) {
    // The first uid stands before the count, so a group that was read has at least one piece.
    // Three pieces are stored as a uid, the count 2 and two more uids.
    SavedGame::Group group{.uids = {reader.read<std::uint32_t>()}};
    for (int others = reader.readCount(); others > 0; --others) {
        group.uids.push_back(reader.read<std::uint32_t>());
    }
    group.inTray = reader.read<std::uint8_t>() != 0;
    // Braces fix the order of the two reads, x before y; as arguments in parentheses they could
    // run in either order.
    group.position = {reader.read<double>(), reader.read<double>()};
    return group;
}

void writeGroup(core::Bytes& bytes, const SavedGame::Group& group) {
    // The group must not be empty, since the format has no form for a group without a first piece.
    write(bytes, group.uids.front());
    write(bytes, static_cast<std::int16_t>(group.uids.size() - 1));
    for (const std::uint32_t uid : std::span(group.uids).subspan(1)) {
        write(bytes, uid);
    }
    write(bytes, static_cast<std::uint8_t>(group.inTray));
    write(bytes, group.position.x);
    write(bytes, group.position.y);
}

bool isWellPlaced(const SavedGame::Group& group) {
    return std::isfinite(group.position.x) && std::isfinite(group.position.y) &&
           (!group.inTray || group.uids.size() == 1);
}

bool namesEveryPieceOnce(const SavedGame& game) {
    std::vector<std::uint32_t> named;
    for (const auto& group : game.groups) {
        named.insert(named.end(), group.uids.begin(), group.uids.end());
    }
    std::ranges::sort(named);
    std::vector<std::uint32_t> all(static_cast<std::size_t>(game.columns) * game.rows);
    // Only the found uids are sorted, so the comparison relies on `pieceUid` rising with its
    // index. A 2 by 2 grid expects four uids: a repeated, missing or foreign one makes the lists
    // differ.
    std::ranges::generate(all, [index = std::size_t{0}]() mutable { return pieceUid(index++); });
    return named == all;
}

bool isPlayable(const SavedGame& game) {
    // The order matters: the size of the grid is settled before `namesEveryPieceOnce` allocates an
    // entry for each cell. A grid of 40 by 30 stops at the second test, as 1200 is over 1024.
    return JigsawSlicer::isWithinLimits(game.columns, game.rows, game.messUpMagnitude) &&
           game.columns * game.rows <= SavedGame::MAX_PIECES && std::ranges::all_of(game.groups, isWellPlaced) &&
           namesEveryPieceOnce(game);
}

}  // namespace

std::optional<SavedGame> SavedGame::parse(core::ByteView bytes) {
    Reader reader(bytes);
    SavedGame game{.levelSeed = reader.read<std::uint32_t>(),
                   .columns = reader.read<std::int16_t>(),
                   .rows = reader.read<std::int16_t>(),
                   .messUpMagnitude = reader.read<float>(),
                   .currentLevel = reader.read<std::int16_t>()};
    for (int count = reader.readCount(); count > 0; --count) {
        game.groups.push_back(readGroup(reader));
    }
    if (!reader.tookEverything() || !isPlayable(game)) {
        return std::nullopt;
    }
    return game;
}

core::Bytes SavedGame::toBytes() const {
    core::Bytes bytes;
    write(bytes, levelSeed);
    // Both dimensions, the level and the counts must fit in 16 signed bits, the width at which
    // `parse` reads them back.
    write(bytes, static_cast<std::int16_t>(columns));
    write(bytes, static_cast<std::int16_t>(rows));
    write(bytes, messUpMagnitude);
    write(bytes, static_cast<std::int16_t>(currentLevel));
    write(bytes, static_cast<std::int16_t>(groups.size()));
    for (const auto& group : groups) {
        writeGroup(bytes, group);
    }
    return bytes;
}

}  // namespace jigsaw
