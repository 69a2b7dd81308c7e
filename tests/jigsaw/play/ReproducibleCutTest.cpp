/*
 * Cuts puzzles from fixed seeds on two screens and four difficulties, and compares a hash of each
 * result with a stored one. fingerprintOf feeds the pieces and then the tray into a Fingerprint,
 * where order matters as much as content. Each game is then saved, resumed and hashed again, so a
 * fresh cut and a loaded one must both match the same number.
 */
#include <bit>
#include <cstdint>
#include <string>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "puzzle_support/TestPuzzle.h"

namespace jigsaw {
namespace {

/// FNV-1a, over values in a fixed width.
class Fingerprint {
public:
    // Takes the lowest byte first by shifting, so the result doesn't depend on the machine's byte
    // order: 0x0102 goes in as 02, 01 and six zeros.
    void add(std::uint64_t value) {
        for (int byte = 0; byte < 8; ++byte, value >>= 8U) {
            _hash = (_hash ^ (value & 0xFFU)) * PRIME;
        }
    }
    // Hashes the exact bits, so even a last-digit rounding difference in a position changes the
    // print.
    void add(double value) { add(std::bit_cast<std::uint64_t>(value)); }

    [[nodiscard]] std::uint64_t value() const { return _hash; }

private:
    static constexpr std::uint64_t PRIME = 0x100000001B3;
    std::uint64_t _hash = 0xCBF29CE484222325;
};

/// Every piece's shape and place in the solved picture, and the order of the tray.
std::uint64_t fingerprintOf(const support::TestPuzzle& puzzle) {
    Fingerprint print;
    for (const auto& piece : puzzle.scene->getJob().getPieces()) {
        const Mask mask = piece->cell.bitmap.unpacked();
        // The widening is needed: a 32-bit value converts equally well to either overload of add,
        // and the call would be ambiguous.
        print.add(std::uint64_t{piece->uid});
        // Width goes in the upper half and height in the lower, 3 by 2 giving 0x300000002. Without
        // it, masks of 2 by 6 and 3 by 4 with the same run of pixels would hash alike.
        print.add(std::uint64_t(mask.width()) << 32U | std::uint64_t(mask.height()));
        for (int y = 0; y < mask.height(); ++y) {
            for (const std::uint8_t pixel : mask.row(y)) {
                print.add(std::uint64_t{pixel});
            }
        }
        print.add(piece->finalPosition.x);
        print.add(piece->finalPosition.y);
    }
    for (const JigsawPieceQuad* waiting : puzzle.table().tray().pieces()) {
        print.add(std::uint64_t{waiting->uid});
    }
    return print.value();
}

// Saved games hold only the seed, the grid and the jitter: these may never change, whatever the code that cuts, and
// loading a record must cut exactly what was played.
TEST(Cut, OfEverySeedIsThatOfTheSavedGamesBeforeIt) {
    // The last seed is above 2147483647, so it would show a seed passing through a signed 32-bit
    // value.
    constexpr std::uint32_t SEEDS[] = {1, support::TEST_SEED, 3000000000};
    const struct {
        const support::PuzzleScreen& screen;
        std::string_view difficulty;
        std::uint64_t prints[std::size(SEEDS)];
    } cases[] = {
        {support::LANDSCAPE_SCREEN, "easy", {0xE3E3F83E65FC391B, 0x74E895149FEA40BA, 0x0486609195FB22D3}},
        {support::LANDSCAPE_SCREEN, "medium", {0xE7F8C7D7ECEDB3A2, 0x9AC6814DAF8A5A6D, 0xFCBBF8D54FB59979}},
        {support::LANDSCAPE_SCREEN, "hard", {0xF216E9B43C2F9158, 0xF62313187EC0F5CF, 0x295127727B1AC231}},
        {support::LANDSCAPE_SCREEN, "expert", {0x7FEF96B607925C77, 0xDA804CAAF36273BE, 0x122EDAB6D2C1D53B}},
        {support::PORTRAIT_SCREEN, "easy", {0x546818305D145A79, 0x8086F638FE9F36D5, 0x3D6E93BFD539A164}},
        {support::PORTRAIT_SCREEN, "medium", {0xF68592DC8928539B, 0x4990F46AFD0C7B5A, 0x2C9078C946AB36F8}},
        {support::PORTRAIT_SCREEN, "hard", {0xDC2781F543769821, 0x6D34EFF51733AB77, 0x7311AEDAF94EB0A0}},
        {support::PORTRAIT_SCREEN, "expert", {0x890BA023E1BFA527, 0x665BCB5220F93B75, 0x7455D07615B81A4D}},
    };
    for (const auto& c : cases) {
        // One puzzle plays all three seeds in turn, so anything left over from the game before
        // would show in the next print.
        support::TestPuzzle puzzle(c.screen);
        for (std::size_t i = 0; i < std::size(SEEDS); ++i) {
            const std::string which = fmt::format("{} {} {}", c.screen.orientation, c.difficulty, SEEDS[i]);
            puzzle.begin(c.difficulty, SEEDS[i]);
            EXPECT_EQ(fingerprintOf(puzzle), c.prints[i]) << which << fmt::format(": 0x{:016X}", fingerprintOf(puzzle));
            puzzle.resume(puzzle.scene->save().value());
            EXPECT_EQ(fingerprintOf(puzzle), c.prints[i]) << which << ", resumed";
        }
    }
}

}  // namespace
}  // namespace jigsaw
