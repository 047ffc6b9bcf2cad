/*
 * Sums synthesised voices into mono float buffers and reads note text into notes. Single tones and
 * layered effects have their release fitted inside their duration, are added to one buffer and are
 * clamped at the end. Songs are first laid out as placed notes, then either added to a whole
 * buffer or handed to a SongStream that makes them block by block. Both song paths share
 * placement, seeds and length, which their equal samples depend on.
 */
#include "engine/audio/Synth.h"

#include "engine/audio/SongStream.h"
#include "engine/audio/SynthVoice.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace Engine {

namespace {

// Adds `tone` to `out` from frame `start`, held `held` seconds and sounding `total` seconds.
// With `wrap`, frames past the end continue at the start (looping music).
void AddTone(std::vector<float>& out, std::int64_t start, const Tone& tone, double held, double total,
             float volume, bool wrap, std::uint32_t seed) {
    const auto size = static_cast<std::int64_t>(out.size());
    SynthVoice voice(tone, held, total, volume, seed);
    const int frames = voice.Frames();
    // An empty buffer must leave here, as the wrap below takes a remainder by its size.
    if (size == 0 || frames <= 0)
        return;
    for (int i = 0; i < frames; ++i) {
        std::int64_t at = start + i;
        if (at >= size) {
            if (!wrap)
                break;
            // A remainder rather than one subtraction, since a note can outlast the loop: with 100
            // frames, frame 305 lands on 5.
            at %= size;
        }
        out[static_cast<std::size_t>(at)] += voice.Next();
    }
}

AudioClipPtr Finish(std::string name, std::vector<float> samples) {
    // Clamped only once every tone is in: 0.7 + 0.6 - 0.5 gives 0.8, where clamping along the way
    // would give 0.5.
    for (float& s : samples)
        s = std::clamp(s, -1.0f, 1.0f);
    return AudioClip::Create(std::move(name), std::move(samples), 1, Synth::kSampleRate);
}

// A tone's release ends with it, and takes at most half of it so that a short tone still sounds.
Tone Fitted(const Tone& tone, double& held) {
    Tone t = tone;
    // A 0.2 s tone with a 0.3 s release gets 0.1 s held and 0.1 s of release. The inner max keeps
    // the upper bound from falling below 0, which std::clamp does not allow.
    t.envelope.release = std::clamp(t.envelope.release, 0.0f, std::max(t.duration, 0.0f) * 0.5f);
    held = std::max(0.0, static_cast<double>(t.duration) - t.envelope.release);
    return t;
}

// False, with an error naming the song, for a tempo that places no note.
bool HasTempo(std::string_view name, const Song& song) {
    if (song.tempo > 0.0f)
        return true;
    Log::Error("Synth: song '" + std::string(name) + "' needs a positive tempo, not " +
               std::to_string(song.tempo));
    return false;
}

} // namespace

// The release fades from the level reached at `held`, not from sustain, so a note let go early
// does not jump: with a 0.1 s attack and 0.05 s held it falls from 0.5. Stages of zero length are
// passed over by the comparisons before their division is reached.
float Envelope::Level(float t, float held) const {
    const auto holding = [this](float at) {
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

float Synth::KeyFrequency(int key) {
    return 440.0f * std::pow(2.0f, static_cast<float>(key - 69) / 12.0f);
}

// The index sets apart the tones of one clip, so two equal noise layers do not get the same seed.
std::uint32_t Synth::Seed(std::string_view name, std::size_t index) const {
    std::uint32_t h = 2166136261u; // FNV-1a
    for (char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h ^ m_seed ^ static_cast<std::uint32_t>((index + 1) * 0x9E3779B9u);
}

AudioClipPtr Synth::MakeTone(std::string name, const Tone& tone) const {
    std::vector<float> samples(static_cast<std::size_t>(Frames(tone.duration)), 0.0f);
    double held = 0.0;
    const Tone fitted = Fitted(tone, held);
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

std::vector<PlacedNote> Synth::PlaceNotes(std::string_view name, const Song& song) const {
    const double secondsPerBeat = 60.0 / song.tempo;
    std::vector<PlacedNote> placed;
    std::size_t index = 0;
    for (const Track& track : song.tracks) {
        double at = 0.0; // in beats; each start is rounded on the running total, so notes never drift
        for (const Note& n : track.notes) {
            // Rests are not placed but still take up beats and an index below, so turning a note
            // into a rest leaves the later notes' starts and seeds alone.
            if (n.key >= 0 && n.beats > 0.0f) {
                PlacedNote p;
                p.tone = track.voice;
                p.tone.frequency = KeyFrequency(n.key);
                p.held = n.beats * secondsPerBeat;
                // Here the release follows the held time instead of being fitted inside it, so it
                // can overlap the next note.
                p.total = p.held + std::max(p.tone.envelope.release, 0.0f);
                // At 120 beats per minute a note at beat 3 starts 1.5 s in, at frame 72000.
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
    if (!HasTempo(name, song))
        return nullptr;
    std::vector<float> samples(SongFrames(song), 0.0f);
    // The order of these additions is part of the result, as float sums depend on it; SongStream
    // keeps the same order.
    for (const PlacedNote& p : PlaceNotes(name, song))
        AddTone(samples, p.start, p.tone, p.held, p.total, p.volume, song.loop, p.seed);
    return Finish(std::move(name), std::move(samples));
}

bool Synth::RenderSong(std::string_view name, const Song& song,
                       const std::function<void(std::size_t, std::span<const float>)>& sink) const {
    if (!HasTempo(name, song))
        return false;
    const SongStream stream(PlaceNotes(name, song), SongFrames(song), song.loop);
    const std::unique_ptr<StreamCursor> cursor = stream.Open();
    std::vector<float> block;
    for (std::size_t at = 0; at < stream.Frames(); at += kRenderBlock) {
        // The last block is cut to what remains (10000 frames give 4096, 4096 and 1808), since the
        // cursor would otherwise run on into the song's start. The buffer is reused, so a sink has
        // to copy what it wants to keep.
        block.resize(std::min<std::size_t>(kRenderBlock, stream.Frames() - at));
        cursor->Read(block);
        sink(at, block);
    }
    return true;
}

AudioClipPtr Synth::StreamSong(std::string name, const Song& song) const {
    if (!HasTempo(name, song))
        return nullptr;
    auto stream = std::make_shared<const SongStream>(PlaceNotes(name, song), SongFrames(song), song.loop);
    return AudioClip::Streamed(std::move(name), std::move(stream), 1, kSampleRate);
}

std::size_t Synth::SongFrames(const Song& song) {
    if (!(song.tempo > 0.0f))
        return 0;
    double beats = song.beats;
    // A positive length given in the song wins even over longer tracks.
    if (beats <= 0.0)
        for (const Track& track : song.tracks) {
            double sum = 0.0;
            for (const Note& n : track.notes)
                sum += n.beats;
            beats = std::max(beats, sum);
        }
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
        // Moved on before the token is checked, so that a rejected one is not read again.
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
            // -100 marks a letter outside A to G; an accidental moves it by only 1, so the test
            // against -50 still catches it.
            int semitone = letter >= 'A' && letter <= 'G' ? kSemitones[letter - 'A'] : -100;
            if (i < pitch.size() && (pitch[i] == '#' || pitch[i] == 'b'))
                semitone += pitch[i++] == '#' ? 1 : -1;
            const std::string octave = pitch.substr(i);
            char* rest = nullptr;
            const long value = std::strtol(octave.c_str(), &rest, 10);
            ok = semitone > -50 && !octave.empty() && *rest == '\0' && value >= -1 && value <= 9;
            // Octaves start at C, and octave -1 at key 0: C4 gives 5 × 12 + 0 = 60, Bb3 gives 4 ×
            // 12 + 11 - 1 = 58.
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
