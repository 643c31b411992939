// Sound-synthesis toolkit of the asset generator.
#include "assets/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets {

int sampleCount(double seconds) {
    // Rounds to the nearest sample: 0.04 s gives 1764 samples, and 0.1 s gives 4410.
    return static_cast<int>(std::lround(seconds * kSampleRate));
}

double timeOf(int sample) {
    return static_cast<double>(sample) / kSampleRate;
}

double Noise::next() {
    // xorshift32: tiny, and the same sequence on every compiler and library.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Xorshift maps a nonzero state to a nonzero state, and the constructor turns seed 0 into 1.
    // So the state is 1..2^32-1, and dividing by 2^31 and subtracting 1 gives a value inside (-1,
    // 1).
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

double Noise::between(double low, double high) {
    return low + (next() + 1.0) * 0.5 * (high - low);
}

StateVariableFilter::Outputs StateVariableFilter::step(double input, double cutoffHz, double damping) {
    // Tuning coefficient: at 2500 Hz, f = 2·sin(π·2500/44100) ≈ 0.355.
    const double f = 2.0 * std::sin(std::numbers::pi * cutoffHz / kSampleRate);
    // Low is updated from the previous band value before high is formed, and band is updated last,
    // from the new high.
    low_ += f * band_;
    const double high = input - low_ - damping * band_;
    band_ += f * high;
    return {low_, band_, high};
}

double OnePole::step(double input, double cutoffHz) {
    // Smoothing factor: at 1800 Hz, a = 1 - e^(-2π·1800/44100) ≈ 0.23.
    const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / kSampleRate);
    state_ += a * (input - state_);
    return state_;
}

void mixInto(Signal& target, const Signal& source, int offset, double gain) {
    const std::size_t end = static_cast<std::size_t>(offset) + source.size();
    // The target only grows, padded with zeros, and never shrinks. A short source mixed early
    // leaves the tail untouched.
    if (target.size() < end) target.resize(end, 0.0);
    for (std::size_t i = 0; i < source.size(); ++i)
        target[static_cast<std::size_t>(offset) + i] += gain * source[i];
}

void fadeEnds(Signal& signal, double fadeInSeconds, double fadeOutSeconds) {
    const int n = static_cast<int>(signal.size());
    // Each ramp is at least one sample and at most the whole signal. An empty signal gives
    // zero-length ramps, so no index is touched.
    const int in = std::min(n, std::max(1, sampleCount(fadeInSeconds)));
    const int out = std::min(n, std::max(1, sampleCount(fadeOutSeconds)));
    for (int i = 0; i < in; ++i) signal[static_cast<std::size_t>(i)] *= static_cast<double>(i) / in;
    // Sample n-1 is multiplied by 0/out, so every sound ends on exact silence.
    for (int i = 0; i < out; ++i) signal[static_cast<std::size_t>(n - 1 - i)] *= static_cast<double>(i) / out;
}

void normalise(Signal& signal, double peak) {
    double largest = 0.0;
    for (double sample : signal) largest = std::max(largest, std::abs(sample));
    // An all-zero or empty signal is left as it is, which avoids dividing by zero.
    if (largest <= 0.0) return;
    for (double& sample : signal) sample *= peak / largest;
}

std::vector<std::int16_t> toPcm16(const Signal& signal) {
    std::vector<std::int16_t> pcm;
    pcm.reserve(signal.size());
    for (double sample : signal) {
        // Clamping first keeps overshoots in range. -1 maps to -32767, so -32768 is never
        // produced.
        const double scaled = std::clamp(sample, -1.0, 1.0) * 32767.0;
        pcm.push_back(static_cast<std::int16_t>(std::lround(scaled)));
    }
    return pcm;
}

} // namespace assets
