/*
 * Synthesises a score into two channels of samples and encodes them as MP3. Phrases become notes,
 * and each partial of a note's voice is added to what is already in the channels. Only then do the
 * room, the fade and the level follow, since they work on the finished mix. The level comes last
 * because the steps before it change the peak, and until then samples may go beyond 1.
 */
#include "content/Sound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <stdexcept>

#include <fmt/core.h>
#include <lame/lame.h>

#include "core/Text.h"

namespace content {
namespace {

using Channel = std::vector<float>;

constexpr double RATE = Sound::SAMPLE_RATE;
// An amplitude 100 decibels below full scale. It ends a partial, ends its attack and keeps the
// gain of a silent sound finite.
constexpr double INAUDIBLE = 1e-5;
constexpr int KILOBITS_PER_SECOND = 128;

/// Of a note such as "A4" or "F#3".
double frequencyOf(std::string_view note) {
    // A letter's index is its distance from C in semitones, with spaces where the sharps fall: C
    // is 0, E is 4, F is 5 and B is 11.
    constexpr std::string_view SCALE = "C D EF G A B";
    constexpr int SEMITONES = 12;
    constexpr int A4 = 4 * SEMITONES + 9;
    constexpr double A4_HERTZ = 440;
    const auto letter = SCALE.find(note.front());
    const bool sharp = core::contains(note, "#");
    if (letter == std::string_view::npos || note.size() != (sharp ? 3 : 2)) {
        throw std::runtime_error(fmt::format("\"{}\" is no note", note));
    }
    // "F#3" gives 3 * 12 + 5 + 1 = 42, which is 15 semitones below A4 at 57, so 440 * 2^(-15/12)
    // or about 185 hertz.
    const int pitch = (note.back() - '0') * SEMITONES + static_cast<int>(letter) + (sharp ? 1 : 0);
    return A4_HERTZ * std::exp2(static_cast<double>(pitch - A4) / SEMITONES);
}

struct Note {
    double startSeconds;
    double hertz;
    double gain;
    /// From -1 (left) to 1.
    double pan;
};

/// Adds one decaying sine, which swells over the voice's attack.
void ring(pugi::xml_node partial, const Note& note, Sound& sound) {
    const double turn = 2 * std::numbers::pi * note.hertz * partial.attribute("ratio").as_double(1) / RATE;
    // Multiplying by this number turns the wave by one sample's angle and shrinks it too, so the
    // loop needs no sine or exponential. After `decay` seconds the amplitude is down to 1/e.
    const auto step = std::polar(std::exp(-1 / (partial.attribute("decay").as_double(1) * RATE)), turn);
    const double swell = std::exp(-1 / (partial.parent().attribute("attack").as_double(0.005) * RATE));
    std::complex<double> wave = note.gain * partial.attribute("gain").as_double(1);
    // The share of the wave still held back. It shrinks from 1, so after `attack` seconds about
    // 63% of the wave is heard.
    double withheld = 1;
    for (auto at = static_cast<std::size_t>(note.startSeconds * RATE);
         at < sound.left.size() && std::norm(wave) > INAUDIBLE * INAUDIBLE; ++at) {
        const double sample = wave.imag() * (1 - withheld);
        // In the middle both channels get the sample in full. A pan of 1 silences the left and
        // doubles the right.
        sound.left[at] += static_cast<float>(sample * (1 - note.pan));
        sound.right[at] += static_cast<float>(sample * (1 + note.pan));
        wave *= step;
        withheld = withheld > INAUDIBLE ? withheld * swell : 0;
    }
}

void perform(pugi::xml_node phrase, Sound& sound) {
    const auto voice = phrase.parent().find_child_by_attribute("voice", "name", phrase.attribute("voice").value());
    if (!voice) {
        throw std::runtime_error(fmt::format("No voice \"{}\"", phrase.attribute("voice").value()));
    }
    // At tempo 120 a beat lasts half a second, so a note at beat 3 starts at 1.5 seconds.
    const double secondsPerBeat = 60 / phrase.parent().attribute("tempo").as_double(60);
    double beat = phrase.attribute("at").as_double();
    for (const auto& name : core::splitWords(phrase.child_value())) {
        if (name != ".") {
            const Note note{beat * secondsPerBeat, frequencyOf(name), phrase.attribute("gain").as_double(1),
                            phrase.attribute("pan").as_double()};
            for (const auto partial : voice.children("partial")) {
                ring(partial, note, sound);
            }
        }
        // A "." only passes through here, which makes it a rest. Without a `step` the beat stands
        // still and the notes sound together as a chord.
        beat += phrase.attribute("step").as_double();
    }
}

/// A room: damped echoes of unrelated lengths. `spread` lengthens them, so that the two channels differ.
void reverberate(Channel& channel, float amount, std::size_t spread) {
    constexpr std::array<std::size_t, 6> ECHO_SAMPLES{1557, 1867, 2203, 2591, 2953, 3371};
    constexpr float FEEDBACK = 0.8F;
    constexpr float BRIGHTNESS = 0.35F;
    // The echoes read this copy because the loop writes to the channel; otherwise each line would
    // also echo the lines before it.
    const Channel dry = channel;
    for (const auto length : ECHO_SAMPLES) {
        Channel line(length + spread);
        float damped = 0;
        for (std::size_t at = 0; at < dry.size(); ++at) {
            // The line is a ring buffer: this slot holds what was stored one line length ago, and
            // is read before it is overwritten below.
            float& delayed = line[at % line.size()];
            // Moves 35% of the way to the delayed sample, which smooths it and so dulls the echo
            // further on each round.
            damped += (delayed - damped) * BRIGHTNESS;
            channel[at] += damped * amount / ECHO_SAMPLES.size();
            // Feedback must stay below 1, or the echoes would never die away.
            delayed = dry[at] + damped * FEEDBACK;
        }
    }
}

void fadeOut(Channel& channel, double seconds) {
    const auto length = std::min(channel.size(), static_cast<std::size_t>(seconds * RATE));
    for (std::size_t before = 0; before < length; ++before) {
        // Counts back from the last sample, which becomes exactly 0. With a length of 4 the
        // factors from the end are 0, 1/16, 1/4 and 9/16.
        const float level = static_cast<float>(before) / static_cast<float>(length);
        channel[channel.size() - 1 - before] *= level * level;
    }
}

void normalise(Sound& sound, double peakDecibels) {
    const auto peakOf = [](const Channel& channel) {
        const auto [lowest, highest] = std::ranges::minmax(channel);
        return std::max(-lowest, highest);
    };
    // A peak of -6 decibels means 10^(-6/20), about 0.5. One gain serves both channels, so the
    // balance between them stays.
    const auto gain = static_cast<float>(std::pow(10, peakDecibels / 20) /
                                         std::max<double>({peakOf(sound.left), peakOf(sound.right), INAUDIBLE}));
    for (auto* channel : {&sound.left, &sound.right}) {
        std::ranges::for_each(*channel, [gain](float& sample) { sample *= gain; });
    }
}

}  // namespace

Sound synthesise(pugi::xml_node score) {
    constexpr std::size_t STEREO_SPREAD_SAMPLES = 67;
    constexpr double SHORTEST_FADE_SECONDS = 0.05;
    // The length is fixed here, so notes and echoes that run on past it are cut.
    const Channel silence(static_cast<std::size_t>(score.attribute("seconds").as_double(1) * RATE));
    Sound sound{silence, silence};
    for (const auto phrase : score.children("play")) {
        perform(phrase, sound);
    }
    for (auto* channel : {&sound.left, &sound.right}) {
        reverberate(*channel, score.attribute("room").as_float(), channel == &sound.left ? 0 : STEREO_SPREAD_SAMPLES);
        fadeOut(*channel, score.attribute("fade").as_double(SHORTEST_FADE_SECONDS));
    }
    normalise(sound, score.attribute("peak").as_double(-6));
    return sound;
}

core::Bytes encodeMp3(const Sound& sound) {
    constexpr int FAST_QUALITY = 7;
    constexpr std::size_t SPARE_BYTES = 16384;
    const std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), lame_close);
    lame_set_in_samplerate(lame.get(), Sound::SAMPLE_RATE);
    lame_set_brate(lame.get(), KILOBITS_PER_SECOND);
    lame_set_quality(lame.get(), FAST_QUALITY);
    lame_init_params(lame.get());

    // Room for the worst case: one second takes 2 * 44100 + 16384 = 104584 bytes, while 128
    // kilobits are just 16000.
    core::Bytes mp3(2 * sound.left.size() + SPARE_BYTES);
    const int capacity = static_cast<int>(mp3.size());
    const int body = lame_encode_buffer_ieee_float(lame.get(), sound.left.data(), sound.right.data(),
                                                   static_cast<int>(sound.left.size()), mp3.data(), capacity);
    // An error code from the first call is passed on instead of flushing, so one check handles
    // both calls.
    const int tail = body < 0 ? body : lame_encode_flush(lame.get(), mp3.data() + body, capacity - body);
    if (tail < 0) {
        throw std::runtime_error("Cannot encode an MP3");
    }
    mp3.resize(body + tail);
    // The first frame was left blank for this tag, which tells a decoder how much padding to drop.
    lame_get_lametag_frame(lame.get(), mp3.data(), mp3.size());
    return mp3;
}

}  // namespace content
