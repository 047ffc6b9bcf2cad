/*
 * Builds clips by summing tones into float buffers. Each tone passes an oscillator, optional
 * filters and an envelope; their state carries over from sample to sample, so a tone has to be run
 * in order from its start. Songs are first laid out as notes with absolute start frames, then
 * mixed either into one buffer or block by block with the same result. Noise seeds depend on the
 * clip's name and the note's or layer's index, which makes clips repeatable.
 */
#include "engine/audio/Synth.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>

namespace Engine {

namespace {

// Band-limits the jumps of saw and square waves (polynomial band-limited step), so high notes
// do not alias into harsh noise.
double PolyBlep(double t, double dt) {
    // `t` is the phase since the jump and `dt` the phase step of one sample. Only the samples next
    // to a jump are corrected: right on it the result is -1, half a sample later -0.25, and half a
    // sample before it +0.25.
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

// The state must not be zero, because the shifts and xors would keep it zero for ever.
struct Xorshift {
    std::uint32_t state;
    float Next() { // -1 .. 1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
};

double OnePole(float cutoff) {
    return 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / Synth::kSampleRate);
}

// One sounding tone, sample by sample: `tone` held `held` seconds and sounding `total` seconds.
class Voice {
public:
    Voice(const Tone& tone, double held, double total, float volume, std::uint32_t seed)
        : m_tone(tone), m_held(held), m_volume(volume), m_frames(Synth::Frames(static_cast<float>(total))),
          m_freq(tone.frequency), m_noise{seed ? seed : 1u} {
        // A constant factor per sample gives the exponential glide: 440 to 880 Hz over 48000
        // frames multiplies by 2^(1/48000) each time. Without two positive frequencies the factor
        // stays 1.
        m_glide = tone.glideTo > 0.0f && tone.frequency > 0.0f && m_frames > 0
                      ? std::pow(tone.glideTo / tone.frequency, 1.0 / m_frames)
                      : 1.0;
        m_duty = std::clamp(static_cast<double>(tone.duty), 0.01, 0.99);
        m_lowA = tone.lowPass > 0.0f ? OnePole(tone.lowPass) : 0.0;
        m_highA = tone.highPass > 0.0f ? OnePole(tone.highPass) : 0.0;
    }

    int Frames() const { return m_frames; }
    int Index() const { return m_i; }

    // The next sample's value, already scaled by the envelope and the volume.
    float Next() {
        const double rate = Synth::kSampleRate;
        // Half a cycle per sample is the highest pitch the sample rate can hold; the cap also
        // keeps PolyBlep's two ranges from overlapping.
        const double dt = std::min(m_freq / rate, 0.5);
        double s = 0.0;
        switch (m_tone.wave) {
        case Waveform::Sine:
            s = std::sin(2.0 * std::numbers::pi * m_phase);
            break;
        case Waveform::Square: {
            // A square wave jumps up at phase 0 and down at the duty point, so the second
            // correction takes a phase shifted to be 0 there: duty 0.25 and phase 0.25 give
            // fmod(1.0, 1.0) = 0.
            s = (m_phase < m_duty ? 1.0 : -1.0) + PolyBlep(m_phase, dt) -
                PolyBlep(std::fmod(m_phase + 1.0 - m_duty, 1.0), dt);
            break;
        }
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
        // The high-pass is the signal minus its own low-passed part.
        if (m_highA > 0.0) {
            m_high += m_highA * (s - m_high);
            s -= m_high;
        }
        const float level = m_tone.envelope.Level(static_cast<float>(m_i / rate), static_cast<float>(m_held));
        m_phase += dt;
        m_phase -= std::floor(m_phase);
        // Changed after use, so the first sample has the starting frequency.
        m_freq *= m_glide;
        ++m_i;
        return static_cast<float>(s) * level * m_volume;
    }
    void SkipTo(int index) {
        // The skipped samples are still computed, since phase, filters, glide and noise depend on
        // the earlier ones. It cannot go back: a smaller index does nothing.
        while (m_i < index)
            (void)Next();
    }

private:
    Tone m_tone;
    double m_held;
    float m_volume;
    int m_frames;
    double m_freq;
    double m_glide = 1.0, m_duty = 0.5, m_lowA = 0.0, m_highA = 0.0;
    double m_low = 0.0, m_high = 0.0, m_phase = 0.0;
    Xorshift m_noise;
    int m_i = 0;
};

// Adds `tone` to `out` from frame `start`, held `held` seconds and sounding `total` seconds.
// With `wrap`, frames past the end continue at the start (looping music).
void AddTone(std::vector<float>& out, std::int64_t start, const Tone& tone, double held, double total,
             float volume, bool wrap, std::uint32_t seed) {
    const auto size = static_cast<std::int64_t>(out.size());
    Voice voice(tone, held, total, volume, seed);
    const int frames = voice.Frames();
    if (size == 0 || frames <= 0)
        return;
    for (int i = 0; i < frames; ++i) {
        std::int64_t at = start + i;
        if (at >= size) {
            if (!wrap)
                break;
            // The modulo also covers a tone longer than the whole clip. With 1000 frames, a start
            // of 900 and i = 250, frame 1150 lands on 150.
            at %= size;
        }
        out[static_cast<std::size_t>(at)] += voice.Next();
    }
}

AudioClipPtr Finish(std::string name, std::vector<float> samples) {
    for (float& s : samples)
        s = std::clamp(s, -1.0f, 1.0f);
    return AudioClip::Create(std::move(name), std::move(samples), 1, Synth::kSampleRate);
}

// A tone's release ends with it, and takes at most half of it so that a short tone still sounds.
Tone Fitted(const Tone& tone, double& held) {
    Tone t = tone;
    // A 0.2 s tone with a 0.5 s release gets a 0.1 s release and is held for 0.1 s. A negative
    // duration counts as 0.
    t.envelope.release = std::clamp(t.envelope.release, 0.0f, std::max(t.duration, 0.0f) * 0.5f);
    held = std::max(0.0, static_cast<double>(t.duration) - t.envelope.release);
    return t;
}

} // namespace

// The release fades from the level reached when the note is let go, not from sustain. With attack
// 0.1, held 0.05 and release 0.2, the level at 0.15 s is 0.5 * (1 - 0.1 / 0.2) = 0.25.
float Envelope::Level(float t, float held) const {
    const auto holding = [this](float at) {
        // A stage of zero length fails its test and is passed over, so nothing is divided by zero.
        if (at < attack)
            return at / attack;
        at -= attack;
        if (at < decay)
            return 1.0f + (sustain - 1.0f) * (at / decay);
        return sustain;
    };
    if (t < 0.0f)
        return 0.0f;
    if (t < held)
        return holding(t);
    const float since = t - held;
    if (since >= release)
        return 0.0f;
    return holding(held) * (1.0f - since / release);
}

int Synth::Frames(float seconds) {
    return seconds > 0.0f ? static_cast<int>(std::llround(static_cast<double>(seconds) * kSampleRate)) : 0;
}

// Twelve keys double the frequency: 69 gives 440 Hz, 81 gives 880 Hz.
float Synth::KeyFrequency(int key) {
    return 440.0f * std::pow(2.0f, static_cast<float>(key - 69) / 12.0f);
}

std::uint32_t Synth::Seed(std::string_view name, std::size_t index) const {
    std::uint32_t h = 2166136261u; // FNV-1a
    for (char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    // The index separates the layers or notes of one clip, so equal noise tones do not add the
    // same samples on top of each other.
    return h ^ m_seed ^ static_cast<std::uint32_t>((index + 1) * 0x9E3779B9u);
}

AudioClipPtr Synth::MakeTone(std::string name, const Tone& tone) const {
    std::vector<float> samples(static_cast<std::size_t>(Frames(tone.duration)), 0.0f);
    double held = 0.0;
    const Tone fitted = Fitted(tone, held);
    // The name is read for the seed here, before Finish takes it over.
    AddTone(samples, 0, fitted, held, fitted.duration, fitted.volume, false, Seed(name, 0));
    return Finish(std::move(name), std::move(samples));
}

AudioClipPtr Synth::MakeLayers(std::string name, std::span<const Layer> layers, float length) const {
    std::vector<float> samples(static_cast<std::size_t>(Frames(length)), 0.0f);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        double held = 0.0;
        const Tone fitted = Fitted(layers[i].tone, held);
        AddTone(samples, Frames(layers[i].start), fitted, held, fitted.duration, fitted.volume, false,
                Seed(name, i));
    }
    return Finish(std::move(name), std::move(samples));
}

std::vector<Synth::PlacedNote> Synth::PlaceNotes(std::string_view name, const Song& song) const {
    const double secondsPerBeat = 60.0 / song.tempo;
    std::vector<PlacedNote> placed;
    std::size_t index = 0;
    for (const Track& track : song.tracks) {
        double at = 0.0; // in beats; each start is rounded on the running total, so notes never drift
        for (const Note& n : track.notes) {
            // Rests place no note but still move the time and the index on.
            if (n.key >= 0 && n.beats > 0.0f) {
                PlacedNote p;
                p.tone = track.voice;
                p.tone.frequency = KeyFrequency(n.key);
                p.held = n.beats * secondsPerBeat;
                // Unlike in Fitted, the release follows the note's full length and may overlap the
                // next note. At tempo 120 a one-beat note with a 0.05 s release is held 0.5 s and
                // sounds 0.55 s.
                p.total = p.held + std::max(p.tone.envelope.release, 0.0f);
                p.start = Frames(static_cast<float>(at * secondsPerBeat));
                p.volume = p.tone.volume * n.velocity;
                p.seed = Seed(name, index);
                placed.push_back(p);
            }
            at += n.beats;
            ++index;
        }
    }
    return placed;
}

AudioClipPtr Synth::MakeSong(std::string name, const Song& song) const {
    // The negated test also refuses NaN.
    if (!(song.tempo > 0.0f)) {
        Log::Error("Synth: song '" + name + "' needs a positive tempo, not " + std::to_string(song.tempo));
        return nullptr;
    }
    std::vector<float> samples(SongFrames(song), 0.0f);
    for (const PlacedNote& p : PlaceNotes(name, song))
        AddTone(samples, p.start, p.tone, p.held, p.total, p.volume, song.loop, p.seed);
    return Finish(std::move(name), std::move(samples));
}

bool Synth::RenderSong(std::string_view name, const Song& song,
                       const std::function<void(std::size_t, std::span<const float>)>& sink) const {
    if (!(song.tempo > 0.0f)) {
        Log::Error("Synth: song '" + std::string(name) + "' needs a positive tempo, not " +
                   std::to_string(song.tempo));
        return false;
    }
    const auto size = static_cast<std::int64_t>(SongFrames(song));
    const std::vector<PlacedNote> notes = PlaceNotes(name, song);
    // A note covers frames start .. start + frames of an endless run of laps of the song; lap L of
    // it lands on the song's frames shifted back by L * size. Each (note, lap) has its own voice,
    // made when its first block comes and run forward from there, so every frame receives the same
    // sums in the same order (notes in order, a note's laps in order) as MakeSong's.
    std::map<std::pair<std::size_t, std::int64_t>, Voice> voices;
    std::vector<float> block;
    for (std::int64_t b0 = 0; b0 < size; b0 += kRenderBlock) {
        const std::int64_t b1 = std::min(b0 + kRenderBlock, size);
        block.assign(static_cast<std::size_t>(b1 - b0), 0.0f);
        for (std::size_t n = 0; n < notes.size(); ++n) {
            const PlacedNote& p = notes[n];
            const std::int64_t frames = Frames(static_cast<float>(p.total));
            // In a looping song a note may end past the song's length; otherwise it is cut there.
            const std::int64_t end = song.loop ? p.start + frames : std::min(p.start + frames, size);
            for (std::int64_t lap = 0; lap * size < end; ++lap) {
                // Take size 10000, start 9000 and 3000 frames, so end is 12000. Lap 0 fills frames
                // 9000 to 9999, and lap 1 covers 10000 to 11999, which land on 0 to 1999. Block 0
                // therefore needs the note's tail before its beginning has been rendered.
                const std::int64_t lo = std::max(b0 + lap * size, p.start);
                const std::int64_t hi = std::min(b1 + lap * size, end);
                if (lo >= hi)
                    continue;
                const auto key = std::make_pair(n, lap);
                auto it = voices.find(key);
                if (it == voices.end())
                    it = voices.emplace(key, Voice(p.tone, p.held, p.total, p.volume, p.seed)).first;
                Voice& voice = it->second;
                // In that example lap 1 skips 1000 samples. A voice carried over from the previous
                // block is already in place and skips none.
                voice.SkipTo(static_cast<int>(lo - p.start));
                for (std::int64_t at = lo; at < hi; ++at)
                    block[static_cast<std::size_t>(at - lap * size - b0)] += voice.Next();
                if (hi == end)
                    voices.erase(it);
            }
        }
        // Clamping waits until all notes are summed, as in Finish; doing it earlier would change
        // the result.
        for (float& s : block)
            s = std::clamp(s, -1.0f, 1.0f);
        // The block is refilled for the next call, so the sink must copy whatever it wants to
        // keep.
        sink(static_cast<std::size_t>(b0), block);
    }
    return true;
}

std::size_t Synth::SongFrames(const Song& song) {
    if (!(song.tempo > 0.0f))
        return 0;
    double beats = song.beats;
    if (beats <= 0.0)
        for (const Track& track : song.tracks) {
            double sum = 0.0;
            for (const Note& n : track.notes)
                sum += n.beats;
            beats = std::max(beats, sum);
        }
    // 16 beats at tempo 120 last 8 s, which is 384000 frames.
    return static_cast<std::size_t>(Frames(static_cast<float>(beats * (60.0 / song.tempo))));
}

std::vector<Note> Synth::ParseNotes(std::string_view text) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    std::vector<Note> notes;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t begin = text.find_first_not_of(" ,\t\n", pos);
        if (begin == std::string_view::npos)
            break;
        std::size_t end = text.find_first_of(" ,\t\n", begin);
        if (end == std::string_view::npos)
            end = text.size();
        // Moved on before parsing, so a bad token that reaches the continue below is not read
        // again.
        pos = end;
        const std::string token(text.substr(begin, end - begin));
        const std::size_t colon = token.find(':');
        const std::string pitch = token.substr(0, colon);
        Note note;
        bool ok = !pitch.empty();
        if (colon != std::string::npos) {
            const std::string beats = token.substr(colon + 1);
            char* rest = nullptr;
            note.beats = std::strtof(beats.c_str(), &rest);
            ok = ok && !beats.empty() && *rest == '\0' && note.beats > 0.0f;
        }
        if (ok && pitch == "-") {
            note.key = -1;
        } else if (ok) {
            const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(pitch[0])));
            std::size_t i = 1;
            // -100 marks an unknown letter; a sharp or flat shifts it by only one, so the test
            // against -50 still catches it.
            int semitone = letter >= 'A' && letter <= 'G' ? kSemitones[letter - 'A'] : -100;
            if (i < pitch.size() && (pitch[i] == '#' || pitch[i] == 'b'))
                semitone += pitch[i++] == '#' ? 1 : -1;
            const std::string octave = pitch.substr(i);
            char* rest = nullptr;
            const long value = std::strtol(octave.c_str(), &rest, 10);
            ok = semitone > -50 && !octave.empty() && *rest == '\0' && value >= -1 && value <= 9;
            // C4 gives (4 + 1) * 12 + 0 = 60 and F#3 gives 48 + 6 = 54. Cb4 gives 59, the same key
            // as B3.
            note.key = static_cast<int>((value + 1) * 12) + semitone;
        }
        if (!ok) {
            Log::Error("Synth: bad note '" + token +
                       "' (expected a name like C4, F#3 or Bb2, or -, then :beats)");
            continue;
        }
        notes.push_back(note);
    }
    return notes;
}

} // namespace Engine
