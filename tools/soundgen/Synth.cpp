/*
 * Generates voices sample by sample and measures finished buffers. For each sample, Render works
 * out the current pitch, takes a value from the oscillator, filters it, shapes it with the
 * envelope and gain, and adds it to the buffer. Phase and filter memory start at zero on each
 * call, so voices affect each other only through the buffer they add to and the random source that
 * noise draws from. The measuring functions work on linear amplitude, and the two decibel helpers
 * convert at the edges.
 */
#include "soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Random.h"

namespace soundgen {
namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Band-limited step correction for the saw and square: no aliasing whistle on high notes.
float PolyBlep(float phase, float step) {
    // Just after the wrap the correction rises from -1 to 0 within one step. At phase 0 the raw
    // saw is -1, and subtracting -1 gives 0, the middle of the jump. A step of 0 enters neither
    // branch, so nothing is divided by zero.
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1.0f;
    }
    // The mirror case just before the wrap, rising from 0 to 1. At phase 0.995 with step 0.01, t
    // is -0.5 and the correction 0.25, which pulls the saw from 0.99 down to 0.74.
    if (phase > 1.0f - step) {
        const float t = (phase - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Oscillator(Wave wave, float phase, float step) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            // Runs from -1 at phase 0 to 1 at phase 0.5 and back. It has corners but no jumps, so
            // it needs no step correction.
            return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        case Wave::Saw:
            return 2.0f * phase - 1.0f - PolyBlep(phase, step);
        case Wave::Square: {
            // The square jumps up at phase 0 and down at 0.5. Shifting by half a cycle puts the
            // falling edge at 0, where the same correction applies with the opposite sign.
            const float half = std::fmod(phase + 0.5f, 1.0f);
            return (phase < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase, step) - PolyBlep(half, step);
        }
        case Wave::Noise:
            // Ignores the phase, so pitch settings do not affect noise. Each sample uses up one
            // random draw.
            return rt::Random::Range(-1.0f, 1.0f);
    }
    return 0.0f;
}

float Envelope(const Voice& v, float t) {
    if (t < 0.0f) return 0.0f;
    // The level while the note is held. With a zero attack the first test cannot pass for a time
    // of 0 or more, so there is no division by zero. The decay falls fast and then eases out:
    // halfway to a sustain of 0.4 the level is already 0.55, not 0.7.
    auto held = [&v](float at) {
        if (at < v.attackSeconds) return at / v.attackSeconds;
        const float inDecay = at - v.attackSeconds;
        if (v.decaySeconds > 0.0f && inDecay < v.decaySeconds) {
            const float k = inDecay / v.decaySeconds;
            return 1.0f + (v.sustain - 1.0f) * (1.0f - (1.0f - k) * (1.0f - k));
        }
        return v.sustain;
    };
    // The release starts from the level the hold really reached. A hold of 0.05 s with an attack
    // of 0.1 s releases from 0.5, so a short note has no jump. Halfway through the release a
    // quarter of that level is left.
    if (t < v.holdSeconds) return held(t);
    const float r = (t - v.holdSeconds) / v.releaseSeconds;
    if (r >= 1.0f) return 0.0f;
    // A release shaped like a string's die-away, reaching exactly zero.
    return held(v.holdSeconds) * (1.0f - r) * (1.0f - r);
}
}  // namespace

void Synth::Render(const Voice& v, std::vector<float>& buffer, int channels, int sampleRate, bool wrap) {
    const size_t frames = buffer.size() / static_cast<size_t>(channels);
    // Also protects the modulo below from a zero divisor.
    if (frames == 0) return;
    const float rate = static_cast<float>(sampleRate);
    const long first = std::lround(v.startSeconds * rate);
    const long count = std::lround((v.holdSeconds + v.releaseSeconds) * rate);
    // One-pole coefficients taken from the cutoff. A cutoff of 0 gives 1 for the low-pass, which
    // passes the input through unchanged, and 0 for the high-pass, which is then skipped.
    const float lowpassA = v.lowpassHz > 0.0f ? 1.0f - std::exp(-kTwoPi * v.lowpassHz / rate) : 1.0f;
    const float highpassA = v.highpassHz > 0.0f ? 1.0f - std::exp(-kTwoPi * v.highpassHz / rate) : 0.0f;
    // Constant-power panning scaled so that the centre gives 1 on both sides, the same level as
    // mono. Full right gives 0 and about 1.41. Mono buffers ignore the pan.
    const float angle = (v.pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    const float left = channels == 2 ? std::cos(angle) * std::numbers::sqrt2_v<float> : 1.0f;
    const float right = std::sin(angle) * std::numbers::sqrt2_v<float>;
    // The logarithm makes the glide even in musical intervals: from 440 to 880 Hz the midpoint is
    // about 622 Hz. A start of 0 Hz skips the logarithm, and the pitch then stays at 0.
    const float glide = v.fromHz > 0.0f ? std::log(v.toHz / v.fromHz) : 0.0f;
    float phase = 0.0f, low1 = 0.0f, low2 = 0.0f, high = 0.0f;
    for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Capped at 1, so the pitch stays at its end value through the release.
        const float k = v.holdSeconds > 0.0f ? std::min(t / v.holdSeconds, 1.0f) : 1.0f;
        float hz = v.fromHz * std::exp(glide * k);
        if (v.vibratoCents > 0.0f)
            hz *= std::exp2(v.vibratoCents / 1200.0f * std::sin(kTwoPi * v.vibratoHz * t));
        // Capping at half the sample rate also keeps the phase below 1.5, so one subtraction is
        // enough to wrap it. Adding steps up, rather than computing the phase from time, keeps the
        // wave continuous while the pitch moves.
        const float step = std::min(hz / rate, 0.5f);
        float s = Oscillator(v.wave, phase, step);
        phase += step;
        if (phase >= 1.0f) phase -= 1.0f;
        // Two one-pole low-passes (12 dB an octave), then a one-pole high-pass.
        low1 += lowpassA * (s - low1);
        low2 += lowpassA * (low1 - low2);
        s = low2;
        // This follows the low part of the signal; subtracting it leaves the high part.
        high += highpassA * (s - high);
        s -= highpassA > 0.0f ? high : 0.0f;
        // Applied after the filters, so their ringing fades with the note too.
        s *= Envelope(v, t) * v.gain;
        long at = first + i;
        // A loop takes the frame modulo its length: in 1000 frames, frame 1010 lands on 10, and a
        // voice longer than the loop goes round again. Without wrapping, all later frames would be
        // past the end as well, so the loop stops.
        if (at >= static_cast<long>(frames)) {
            if (!wrap) break;
            at %= static_cast<long>(frames);
        }
        const size_t index = static_cast<size_t>(at) * static_cast<size_t>(channels);
        if (channels == 2) {
            buffer[index] += s * left;
            buffer[index + 1] += s * right;
        } else {
            buffer[index] += s;
        }
    }
}

float Synth::Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

float Synth::Rms(const std::vector<float>& samples) {
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float Synth::LoudestWindowRms(const std::vector<float>& samples, int channels, int sampleRate,
                              double windowSeconds) {
    // Counted in samples over all channels: 0.1 s of stereo at 44100 Hz is 8820. The minimum is
    // one whole frame.
    const size_t window =
        std::max<size_t>(1, static_cast<size_t>(windowSeconds * sampleRate)) * static_cast<size_t>(channels);
    if (samples.size() <= window) return Rms(samples);
    // Running sums over squared samples.
    std::vector<double> prefix(samples.size() + 1, 0.0);
    // With prefix sums, each window's energy is one subtraction, however long the window is.
    for (size_t i = 0; i < samples.size(); ++i)
        prefix[i + 1] = prefix[i] + static_cast<double>(samples[i]) * samples[i];
    // Rounded down to whole frames so that every window starts on the first channel; 8820 stereo
    // samples give a hop of 2204.
    const size_t hop = std::max<size_t>(static_cast<size_t>(channels), window / 4 / channels * channels);
    double loudest = 0.0;
    for (size_t at = 0; at + window <= samples.size(); at += hop)
        loudest = std::max(loudest, prefix[at + window] - prefix[at]);
    return static_cast<float>(std::sqrt(loudest / static_cast<double>(window)));
}

float Synth::DbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}

float Synth::GainToDb(float gain) {
    // Silence has no finite decibel value, so a fixed floor stands in for minus infinity.
    return gain > 0.0f ? 20.0f * std::log10(gain) : -200.0f;
}

}  // namespace soundgen
