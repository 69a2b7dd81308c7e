/*
 * Replays stored seeds through every target as ordinary tests, without a fuzzer. Each test takes
 * an index into `targets()`, and the target's name serves as both its seed folder and its test
 * name.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "fuzz/frame/Target.h"
#include "platform/io/Files.h"

namespace fuzz {
namespace {

class Replay : public testing::TestWithParam<std::size_t> {};

TEST_P(Replay, SurvivesItsSeedsWholeAndCutShort) {
    const Target& target = targets()[GetParam()];
    // The iterator throws when the folder does not exist, so a target without one fails.
    for (const auto& seed : std::filesystem::directory_iterator(std::filesystem::path(SEEDS_FOLDER) / target.name)) {
        SCOPED_TRACE(seed.path());
        const core::Bytes input = platform::readFile(seed.path()).value();
        EXPECT_NO_THROW(target.run(input));
        // The first half, rounded down: 50 bytes of a 101-byte seed.
        EXPECT_NO_THROW(target.run(core::ByteView(input).first(input.size() / 2)));
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, testing::Range<std::size_t>(0, targets().size()),
                         [](const auto& instance) { return std::string(targets()[instance.param].name); });

}  // namespace
}  // namespace fuzz
