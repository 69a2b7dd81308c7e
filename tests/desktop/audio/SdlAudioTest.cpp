/*
 * Plays a generated tone through the audio device with SDL's disk driver, which writes the mixed
 * samples to a file instead of a speaker. The tests then judge the sound by that file, reduced to
 * one peak per period, and judge whether the device is open by the process's thread names. The
 * file is filled by another thread, so checks on it are polled. Sounds pass through an MP3
 * encoding first, so loudness is compared with a tolerance.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>

#include <gtest/gtest.h>

#include "content/Sound.h"
#include "desktop/audio/SdlAudio.h"
#include "platform/io/Files.h"
#include "support/TemporaryFolder.h"
#include "support/VirtualLoop.h"

namespace {

constexpr int TONE_FRAMES = 8800;
constexpr int PERIOD_FRAMES = 100;
// Half of the 16-bit full scale of 32768, to match the amplitude of 0.5 in tone().
constexpr int TONE_PEAK = 16384;

/// The threads that SDL mixes sound on.
int mixingThreads() {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        // A thread that ends between the listing and this read leaves the name empty, so it is not
        // counted.
        std::getline(std::ifstream(task.path() / "comm"), name);
        count += name.starts_with("SDLAudio") ? 1 : 0;
    }
    return count;
}

/// A whole number of periods, in a length that is no whole number of MP3 frames.
std::shared_ptr<const core::Bytes> tone() {
    content::Sound sound;
    for (int i = 0; i < TONE_FRAMES; ++i) {
        sound.left.push_back(0.5F * std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(i) / PERIOD_FRAMES));
    }
    sound.right = sound.left;
    return std::make_shared<const core::Bytes>(content::encodeMp3(sound));
}

class SdlAudio : public testing::Test, public support::VirtualLoop {
protected:
    // The members are built before this body runs, so `audio` must not need these variables until
    // it opens a device.
    SdlAudio() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", speaker().c_str(), 1);
    }

    /// The loudest sample in each period of what was played, from the first sound on.
    [[nodiscard]] std::vector<int> peaks() const {
        // Before the device first opens there is no file, which counts as nothing played.
        const auto bytes = platform::readFile(speaker()).value_or(core::Bytes{});
        std::vector<int> found;
        std::array<std::int16_t, 2 * PERIOD_FRAMES> period{};
        // One period is 100 frames of two 16-bit samples, or 400 bytes. An incomplete period at
        // the end, still being written, is left out.
        for (std::size_t at = 0; at + sizeof period <= bytes.size(); at += sizeof period) {
            std::memcpy(period.data(), &bytes[at], sizeof period);
            if (const int peak = std::ranges::max(period); peak > 0 || !found.empty()) {
                found.push_back(peak);
            }
        }
        return found;
    }

    [[nodiscard]] std::filesystem::path speaker() const { return folder / "speaker"; }

    /// A new thread names itself a moment after it starts, and the device closes on a thread of its own.
    bool mixes() {
        return pollUntil([] { return mixingThreads() == 1; });
    }
    bool stopsMixing() {
        return pollUntil([] { return mixingThreads() == 0; });
    }
    /// An open device writes silence when nothing plays.
    bool keepsWriting() {
        // This throws if the file does not exist, so the device must have been opened before.
        const auto written = std::filesystem::file_size(speaker());
        return pollUntil([&] { return std::filesystem::file_size(speaker()) > written; });
    }

    // Silence counts only after some sound, because peaks() drops the silence that leads up to it.
    bool fallsSilent() {
        return pollUntil([this] { return !peaks().empty() && peaks().back() == 0; });
    }

    support::TemporaryFolder folder;
    // Declared after the folder, so that it is destroyed before the folder that its device writes
    // into.
    desktop::SdlAudio audio{loop, log};
};

TEST_F(SdlAudio, LoopsWithoutAGapUntilTheHandleGoes) {
    constexpr std::size_t THREE_ROUNDS = 3 * TONE_FRAMES / PERIOD_FRAMES;
    const auto sound = audio.load(tone());
    auto looping = sound->loop(0.5);
    ASSERT_TRUE(pollUntil([&] { return peaks().size() > THREE_ROUNDS; }));
    const auto played = peaks();
    // Three rounds are 264 periods, each expected within 2048 of 8192; a gap of a whole period
    // would give 0. The first is skipped, as the sound may begin partway through it.
    for (std::size_t i = 1; i < THREE_ROUNDS; ++i) {
        ASSERT_NEAR(played[i], TONE_PEAK / 2.0, TONE_PEAK / 8.0) << i;
    }
    looping = {};
    EXPECT_TRUE(fallsSilent());
}

TEST_F(SdlAudio, PlaysAnEffectOnceAtItsVolume) {
    const auto sound = audio.load(tone());
    sound->play(0.25);
    ASSERT_TRUE(fallsSilent());
    EXPECT_NEAR(std::ranges::max(peaks()), TONE_PEAK / 4.0, TONE_PEAK / 16.0);
}

TEST_F(SdlAudio, OpensTheDeviceOnlyWhileSomethingPlaysAndAWhileAfter) {
    using namespace std::chrono_literals;
    const auto sound = audio.load(tone());
    EXPECT_FALSE(std::filesystem::exists(speaker())) << "loading opens nothing";
    auto looping = sound->loop(0.5);
    EXPECT_TRUE(mixes());
    advance(1min);
    EXPECT_TRUE(keepsWriting()) << "a loop holds it open";
    looping = {};
    advance(1s);
    EXPECT_TRUE(keepsWriting()) << "it waits a while for the next sound";
    advance(1min);
    EXPECT_TRUE(stopsMixing());

    // The device opens again in the same format, so the effect that was decoded before still fits it.
    for (int round = 0; round < 2; ++round) {
        sound->play(0.25);
        // Waiting for the new mixing thread keeps fallsSilent() from being satisfied by silence
        // from the previous opening.
        EXPECT_TRUE(mixes());
        ASSERT_TRUE(fallsSilent());
        // A peak near 4096 also shows that the file began anew, since the loop before peaked near
        // 8192.
        EXPECT_NEAR(std::ranges::max(peaks()), TONE_PEAK / 4.0, TONE_PEAK / 16.0);
        advance(1min);
        EXPECT_TRUE(stopsMixing()) << round;
    }
}

TEST_F(SdlAudio, IsSilentForBadBytesAndWithoutADevice) {
    for (const auto* driver : {"disk", "absent"}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        desktop::SdlAudio device(loop, log);
        auto sound = device.load(
            driver == std::string("disk") ? std::make_shared<const core::Bytes>(core::toBytes("no sound")) : tone());
        sound->play(1);
        // Declared after `sound` but used past its reset, so this handle is released when the
        // sound's owner has already let go.
        const auto outlivesItsSound = sound->loop(1);
        sound.reset();
    }
    EXPECT_TRUE(peaks().empty());
    EXPECT_TRUE(log.has("without sound"));
    EXPECT_TRUE(log.errors.empty());
}

}  // namespace
