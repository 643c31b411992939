// Recipes of the game's sounds. Lengths matter to the game: the solver waits for "Carillon" after each
// solution, so it stays under 0.8 s, and "SonCarte2" plays at every number placed, so it stays under 50 ms.
#include "assets/sounds.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace assets {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kPeak = 0.7; // about -3 dBFS: loud enough, never clipped

// A sine note with a few harmonics, a quick attack, an exponential decay and a short release.
Signal tone(double hz, double seconds, double decaySeconds, std::initializer_list<double> harmonics) {
    Signal out(static_cast<std::size_t>(sampleCount(seconds)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(static_cast<int>(i));
        const double edges = std::min({1.0, t / 0.004, (seconds - t) / 0.005});
        double sample = 0.0;
        int partial = 1;
        for (double amplitude : harmonics) sample += amplitude * std::sin(kTwoPi * hz * partial++ * t);
        out[i] = sample * edges * std::exp(-t / decaySeconds);
    }
    return out;
}

// A struck bell: inharmonic partials, the higher ones dying first.
Signal bell(double hz, double seconds) {
    struct Partial {
        double ratio, amplitude, decay;
    };
    constexpr Partial kPartials[] = {
        {1.0, 1.0, 0.30}, {2.0, 0.45, 0.20}, {2.76, 0.35, 0.12}, {5.40, 0.12, 0.05}};
    Signal out(static_cast<std::size_t>(sampleCount(seconds)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(static_cast<int>(i));
        double sample = 0.0;
        for (const Partial& p : kPartials)
            sample += p.amplitude * std::exp(-t / p.decay) * std::sin(kTwoPi * hz * p.ratio * t);
        out[i] = sample * std::min(1.0, t / 0.002);
    }
    return out;
}

Signal finish(Signal signal, double fadeOutSeconds) {
    normalise(signal, kPeak);
    fadeEnds(signal, 0.001, fadeOutSeconds);
    return signal;
}

// New game: three soft rising notes of a major chord.
Signal beep3() {
    Signal out;
    const double notes[] = {784.0, 987.8, 1174.7};
    for (int i = 0; i < 3; ++i)
        mixInto(out, tone(notes[i], 0.09, 0.035, {1.0, 0.25, 0.08}), sampleCount(0.1 * i));
    return finish(out, 0.01);
}

// Refused click: a short, low, falling "bop".
Signal bop() {
    Signal out(static_cast<std::size_t>(sampleCount(0.11)));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(static_cast<int>(i));
        phase += kTwoPi * (140.0 + 90.0 * std::exp(-t / 0.03)) / kSampleRate;
        const double envelope = std::min(1.0, t / 0.003) * std::exp(-t / 0.035);
        out[i] = envelope * (std::sin(phase) + 0.3 * std::sin(2.0 * phase));
    }
    return finish(out, 0.015);
}

// Dead end: a hissing impact, then shards of glass tinkling at random high pitches.
Signal brisDeVerre() {
    Noise noise(0xB215u);
    Signal out(static_cast<std::size_t>(sampleCount(0.7)));
    OnePole body;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(static_cast<int>(i));
        const double n = noise.next();
        out[i] = (n - body.step(n, 1800.0)) * std::exp(-t / 0.045);
    }
    for (int shard = 0; shard < 16; ++shard) {
        const double start = noise.between(0.0, 0.38);
        const double hz = noise.between(2600.0, 7000.0);
        const double decay = noise.between(0.025, 0.11);
        Signal ping(static_cast<std::size_t>(sampleCount(6.0 * decay)));
        for (std::size_t i = 0; i < ping.size(); ++i) {
            const double t = timeOf(static_cast<int>(i));
            ping[i] = std::exp(-t / decay) * std::sin(kTwoPi * hz * t) * std::min(1.0, t / 0.0005);
        }
        mixInto(out, ping, sampleCount(start), noise.between(0.15, 0.45));
    }
    out.resize(static_cast<std::size_t>(sampleCount(0.7)));
    return finish(out, 0.06);
}

// Solution found: a bright three-bell chime, whole within 0.75 s.
Signal carillon() {
    Signal out(static_cast<std::size_t>(sampleCount(0.75)), 0.0);
    const double notes[] = {1046.5, 1318.5, 1568.0};
    for (int i = 0; i < 3; ++i)
        mixInto(out, bell(notes[i], 0.75 - 0.09 * i), sampleCount(0.09 * i), 1.0 - 0.15 * i);
    out.resize(static_cast<std::size_t>(sampleCount(0.75)));
    return finish(out, 0.08);
}

// Game loaded: a gliding rise like a slide coming into place, ending on a soft tick.
Signal diapo() {
    Noise noise(0xD1A9u);
    const double length = 0.38;
    Signal out(static_cast<std::size_t>(sampleCount(length)));
    StateVariableFilter air;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(static_cast<int>(i));
        const double progress = t / length;
        const double hz = 330.0 * std::pow(3.0, std::min(1.0, progress / 0.8));
        phase += kTwoPi * hz / kSampleRate;
        const double swell = std::sin(std::numbers::pi * std::min(1.0, progress / 0.85));
        const double hiss = air.step(noise.next(), 2.0 * hz, 0.8).band;
        out[i] = swell * (0.8 * std::sin(phase) + 0.15 * std::sin(2.0 * phase) + 0.25 * hiss);
    }
    mixInto(out, tone(1500.0, 0.03, 0.006, {1.0}), sampleCount(length - 0.045), 0.5);
    out.resize(static_cast<std::size_t>(sampleCount(length)));
    return finish(out, 0.02);
}

// Number placed: a card laid on the table, a papery tap over a faint thump, 40 ms.
Signal sonCarte2() {
    Noise noise(0xCA27u);
    Signal out(static_cast<std::size_t>(sampleCount(0.04)));
    StateVariableFilter paper;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(static_cast<int>(i));
        const double tap = paper.step(noise.next(), 2500.0, 1.2).band * std::exp(-t / 0.006);
        const double thump = 0.6 * std::sin(kTwoPi * 190.0 * t) * std::exp(-t / 0.009);
        out[i] = (tap + thump) * std::min(1.0, t / 0.0008);
    }
    return finish(out, 0.008);
}

// Take-back: a whoosh of air sweeping down.
Signal zoum() {
    Noise noise(0x2003u);
    const double length = 0.34;
    Signal out(static_cast<std::size_t>(sampleCount(length)));
    StateVariableFilter air;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(static_cast<int>(i));
        const double progress = t / length;
        const double centre = 2800.0 * std::pow(500.0 / 2800.0, progress);
        const double swell = std::pow(std::sin(std::numbers::pi * std::pow(progress, 0.7)), 2.0);
        out[i] = swell * air.step(noise.next(), centre, 0.5).band;
    }
    return finish(out, 0.02);
}

} // namespace

const std::array<SoundRecipe, 7> kSounds{{
    {"Beep3", beep3},
    {"Bop", bop},
    {"Bris_de_verre", brisDeVerre},
    {"Carillon", carillon},
    {"Diapo", diapo},
    {"SonCarte2", sonCarte2},
    {"Zoum", zoum},
}};

} // namespace assets
