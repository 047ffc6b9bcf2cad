/*
 * Makes one tone as a stream of samples. The constructor turns the tone's settings into per-sample
 * constants; Next then builds a raw wave value, filters it, scales it by envelope and volume, and
 * advances phase and pitch. Each sample builds on the state left by the one before, so reaching a
 * later sample means making those in between.
 */
#include "engine/audio/SynthVoice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

// Band-limits the jumps of saw and square waves (polynomial band-limited step), so high notes
// do not alias into harsh noise.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// The share of the gap to its input that a one-pole filter closes per sample, between 0 and 1 for
// a positive cutoff.
double OnePole(float cutoff) {
    return 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / Synth::kSampleRate);
}

} // namespace

float SynthVoice::Noise::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

// Seed 0 becomes 1, because an xorshift state of zero stays zero for good.
SynthVoice::SynthVoice(const Tone& tone, double held, double total, float volume, std::uint32_t seed)
    : m_tone(tone), m_held(held), m_volume(volume), m_frames(Synth::Frames(static_cast<float>(total))),
      m_freq(tone.frequency), m_noise{seed ? seed : 1u} {
    // A ratio applied once per sample: gliding from 440 to 880 over 100 frames gives 2^(1/100),
    // about 1.00696.
    m_glide = tone.glideTo > 0.0f && tone.frequency > 0.0f && m_frames > 0
                  ? std::pow(tone.glideTo / tone.frequency, 1.0 / m_frames)
                  : 1.0;
    m_duty = std::clamp(static_cast<double>(tone.duty), 0.01, 0.99);
    m_lowA = tone.lowPass > 0.0f ? OnePole(tone.lowPass) : 0.0;
    m_highA = tone.highPass > 0.0f ? OnePole(tone.highPass) : 0.0;
}

float SynthVoice::Next() {
    const double rate = Synth::kSampleRate;
    const double dt = std::min(m_freq / rate, 0.5);
    double s = 0.0;
    switch (m_tone.wave) {
    case Waveform::Sine:
        s = std::sin(2.0 * std::numbers::pi * m_phase);
        break;
    case Waveform::Square:
        // The second correction wraps the phase so that it sits on the falling edge at m_duty.
        s = (m_phase < m_duty ? 1.0 : -1.0) + PolyBlep(m_phase, dt) -
            PolyBlep(std::fmod(m_phase + 1.0 - m_duty, 1.0), dt);
        break;
    case Waveform::Triangle:
        s = 4.0 * std::fabs(m_phase - 0.5) - 1.0;
        break;
    case Waveform::Saw:
        s = 2.0 * m_phase - 1.0 - PolyBlep(m_phase, dt);
        break;
    case Waveform::Noise:
        s = m_noise.Next();
        break;
    }
    if (m_lowA > 0.0)
        s = m_low += m_lowA * (s - m_low);
    if (m_highA > 0.0) {
        m_high += m_highA * (s - m_high);
        s -= m_high;
    }
    const float level = m_tone.envelope.Level(static_cast<float>(m_i / rate), static_cast<float>(m_held));
    m_phase += dt;
    m_phase -= std::floor(m_phase);
    m_freq *= m_glide;
    ++m_i;
    return static_cast<float>(s) * level * m_volume;
}

} // namespace Engine
