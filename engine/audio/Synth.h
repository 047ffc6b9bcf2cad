#pragma once
// Synth: makes the game's sound effects and music at start-up, since no sound files ship: tones
// (sine, square, triangle, saw) and noise with pitch glides, one-pole filters and ADSR envelopes;
// layered effects; and note sequences with a tempo and several tracks. Clips are mono at 48 kHz,
// exactly as long as asked, clamped to -1..1, and deterministic: noise is seeded from the synth's
// seed and the clip's name, so a clip sounds the same whatever was made before it.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct PlacedNote;

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    float attack = 0.005f; // seconds from 0 to full level
    float decay = 0.05f;   // seconds from full level down to sustain
    float sustain = 0.8f;  // level held until release, 0..1
    float release = 0.05f; // seconds from the held level down to 0
    // Level 0..1 at `t` seconds into a note held for `held` seconds, after which it releases.
    float Level(float t, float held) const;
};

struct Tone {
    Waveform wave = Waveform::Sine;
    float frequency = 440.0f; // Hz at the start
    float glideTo = 0.0f;     // Hz at the end, reached along an exponential glide; 0 keeps the pitch
    float duration = 0.2f;    // seconds including the release
    float volume = 0.5f;      // peak level
    float duty = 0.5f;        // high share of a square wave's cycle
    float lowPass = 0.0f;     // cutoff in Hz, 0 = off
    float highPass = 0.0f;    // cutoff in Hz, 0 = off
    Envelope envelope;
};

// A tone started `start` seconds into a layered effect.
struct Layer {
    Tone tone;
    float start = 0.0f;
};

// key: MIDI note number (60 = C4, 69 = A4 = 440 Hz); a negative key is a rest.
struct Note {
    int key = 69;
    float beats = 1.0f;
    float velocity = 1.0f; // scales the track's volume
};

// The notes of one instrument; `voice` gives wave, volume, envelope and filters (its frequency and
// duration come from each note: held for the note's length, then released).
struct Track {
    Tone voice;
    std::vector<Note> notes;
};

struct Song {
    float tempo = 120.0f; // beats per minute
    float beats = 0.0f;   // length; 0 = the longest track
    bool loop = true;     // releases past the end wrap to the start, so the clip loops seamlessly
    std::vector<Track> tracks;
};

class Synth {
public:
    static constexpr int kSampleRate = AudioClip::kDefaultSampleRate;

    explicit Synth(std::uint32_t seed = 1) : m_seed(seed) {}

    // Exactly tone.duration long; the release ends with it (shortened to half the tone if longer).
    AudioClipPtr MakeTone(std::string name, const Tone& tone) const;
    // Exactly `length` seconds; layers running past it are cut.
    AudioClipPtr MakeLayers(std::string name, std::span<const Layer> layers, float length) const;
    // Exactly song.beats (or the longest track) at song.tempo; null with an error for a tempo <= 0.
    AudioClipPtr MakeSong(std::string name, const Song& song) const;
    // A clip of the same samples as MakeSong made as it plays (Streamed): nothing is synthesised
    // until a voice reads it, and no more than a few blocks are held per playing voice.
    AudioClipPtr StreamSong(std::string name, const Song& song) const;
    // The frames MakeSong gives, without making them (0 for a tempo <= 0).
    static std::size_t SongFrames(const Song& song);
    // The same samples as MakeSong, handed over in order a block of kRenderBlock frames at a time
    // (the first frame's index and the block), so a long song never needs a float copy of all of it.
    // False with an error (and no block) for a tempo <= 0.
    static constexpr std::int64_t kRenderBlock = 4096;
    bool RenderSong(std::string_view name, const Song& song,
                    const std::function<void(std::size_t, std::span<const float>)>& sink) const;

    // Frames for a length in seconds at 48 kHz (rounded to the nearest frame).
    static int Frames(float seconds);
    static float KeyFrequency(int key);
    // Reads notes like "C4:1 E4:0.5 F#4:0.5 Bb3:2 -:1": name, optional # or b, octave, then ':' and
    // beats (1 when left out); "-" is a rest. Tokens are separated by spaces or commas. A bad token
    // is logged as an error and skipped.
    static std::vector<Note> ParseNotes(std::string_view text);

private:
    // Every sounding note of the song with its start frame, in track and note order.
    std::vector<PlacedNote> PlaceNotes(std::string_view name, const Song& song) const;
    std::uint32_t Seed(std::string_view name, std::size_t index) const;
    std::uint32_t m_seed;
};

} // namespace Engine
