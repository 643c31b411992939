// Small sound-synthesis toolkit for the asset generator: signals as sample vectors, noise, filters,
// envelopes.
#pragma once

#include <cstdint>
#include <vector>

namespace assets {

inline constexpr int kSampleRate = 44100;

// Samples in -1..1 at kSampleRate.
using Signal = std::vector<double>;

int sampleCount(double seconds);
double timeOf(int sample);

// Repeatable white noise in -1..1, so a rebuild writes the same files.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    double next();
    // Uniform in [low, high).
    double between(double low, double high);

private:
    std::uint32_t state_;
};

// Chamberlin state-variable filter; stable below about a sixth of the sample rate.
class StateVariableFilter {
public:
    struct Outputs {
        double low;
        double band;
        double high;
    };
    Outputs step(double input, double cutoffHz, double damping);

private:
    double low_ = 0.0;
    double band_ = 0.0;
};

// One-pole low-pass; the matching high-pass is the input minus this output.
class OnePole {
public:
    double step(double input, double cutoffHz);

private:
    double state_ = 0.0;
};

// Adds `source` into `target` from sample `offset` on, scaled by `gain`, growing `target` as needed.
void mixInto(Signal& target, const Signal& source, int offset, double gain = 1.0);

// Linear ramps at both ends, so the sound starts and stops without a click.
void fadeEnds(Signal& signal, double fadeInSeconds, double fadeOutSeconds);

// Scales the signal so that its largest magnitude is `peak`.
void normalise(Signal& signal, double peak);

std::vector<std::int16_t> toPcm16(const Signal& signal);

} // namespace assets
