#pragma once
// SynthVoice: one sounding tone of the synthesiser, made sample by sample, and PlacedNote, a note of
// a song placed at its start frame. Shared by the whole-clip synthesis and the song stream, so both
// make the same samples in the same order.

#include "engine/audio/Synth.h"

#include <cstdint>

namespace Engine {

class SynthVoice {
public:
    // `tone` held `held` seconds and sounding `total` seconds, at `volume`; noise seeded by `seed`.
    SynthVoice(const Tone& tone, double held, double total, float volume, std::uint32_t seed);

    int Frames() const { return m_frames; }
    int Index() const { return m_i; }
    // The next sample's value, already scaled by the envelope and the volume.
    float Next();
    void SkipTo(int index) {
        while (m_i < index)
            (void)Next();
    }

private:
    struct Noise {
        std::uint32_t state;
        float Next(); // -1 .. 1
    };

    Tone m_tone;
    double m_held;
    float m_volume;
    int m_frames;
    double m_freq;
    double m_glide = 1.0, m_duty = 0.5, m_lowA = 0.0, m_highA = 0.0;
    double m_low = 0.0, m_high = 0.0, m_phase = 0.0;
    Noise m_noise;
    int m_i = 0;
};

// A note of a song: its tone (pitch set), held and sounding seconds, first frame, volume and seed.
struct PlacedNote {
    Tone tone;
    double held = 0.0, total = 0.0;
    std::int64_t start = 0; // frame
    float volume = 0.0f;
    std::uint32_t seed = 0;

    SynthVoice MakeVoice() const { return SynthVoice(tone, held, total, volume, seed); }
};

} // namespace Engine
