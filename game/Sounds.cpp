/*
 * Builds the game's sound effects and music from numeric synthesizer recipes written in code.
 * Effects are layered tones or short note songs, rendered to clips and then converted to 16-bit,
 * while the two music tracks are songs assembled bar by bar from chord tables and handed to the
 * synth for streaming. MakeGameSounds gathers both lists under one seed and takes the button click
 * from the front of the effects, so the order of that list matters. Start times and durations are
 * seconds in the layered effects but beats in the songs, and each song's tracks must fit its beat
 * count.
 */
#include "game/Sounds.h"

#include "engine/audio/Synth.h"

#include <array>
#include <string>

namespace Tolvane {

using Engine::Envelope;
using Engine::Layer;
using Engine::Note;
using Engine::Song;
using Engine::Synth;
using Engine::Tone;
using Engine::Track;
using Engine::Waveform;

namespace {

// Turns a note name such as "E6" into its frequency by parsing it as a one-note tune and reading
// the first key. The text must hold at least one note, since front() on an empty result is
// undefined.
float Hz(const char* note) {
    return Synth::KeyFrequency(Synth::ParseNotes(note).front().key);
}

// Effects ------------------------------------------------------------------------------------------

Engine::AudioClipPtr Click(const Synth& synth) {
    // Two layers start together: a falling sine gives the body, and a much shorter burst of
    // high-passed noise gives the tick at its front. Both durations, 0.04 and 0.015, fit the 0.05
    // second clip.
    const Layer layers[] = {
        {Tone{.wave = Waveform::Sine,
              .frequency = 1800.0f,
              .glideTo = 1100.0f,
              .duration = 0.04f,
              .volume = 0.35f,
              .envelope = {.attack = 0.001f, .decay = 0.03f, .sustain = 0.0f, .release = 0.01f}}},
        {Tone{.wave = Waveform::Noise,
              .duration = 0.015f,
              .volume = 0.12f,
              .highPass = 3000.0f,
              .envelope = {.attack = 0.0005f, .decay = 0.01f, .sustain = 0.0f, .release = 0.004f}}},
    };
    return synth.MakeLayers("click", layers, 0.05f);
}

Engine::AudioClipPtr Pickup(const Synth& synth) {
    // Both layers share one envelope and glide upward in parallel. The sine runs from 1040 to 1760
    // Hz, exactly twice the triangle's 520 to 880, so it stays an octave above throughout; change
    // one pair and the other has to follow.
    const Envelope env{.attack = 0.005f, .decay = 0.08f, .sustain = 0.3f, .release = 0.04f};
    const Layer layers[] = {
        {Tone{.wave = Waveform::Triangle,
              .frequency = 520.0f,
              .glideTo = 880.0f,
              .duration = 0.12f,
              .volume = 0.45f,
              .envelope = env}},
        {Tone{.wave = Waveform::Sine,
              .frequency = 1040.0f,
              .glideTo = 1760.0f,
              .duration = 0.12f,
              .volume = 0.12f,
              .envelope = env}},
    };
    return synth.MakeLayers("pickup", layers, 0.14f);
}

Engine::AudioClipPtr Drop(const Synth& synth) {
    // The thud is a sine sinking from 220 to 90 Hz, with low-passed noise for the impact and a
    // brief, quiet triangle on top that lets the pitch be heard. The longest layer lasts 0.16
    // seconds of the 0.18 second clip.
    const Layer layers[] = {
        {Tone{.wave = Waveform::Sine,
              .frequency = 220.0f,
              .glideTo = 90.0f,
              .duration = 0.16f,
              .volume = 0.6f,
              .envelope = {.attack = 0.002f, .decay = 0.12f, .sustain = 0.0f, .release = 0.04f}}},
        {Tone{.wave = Waveform::Noise,
              .duration = 0.06f,
              .volume = 0.25f,
              .lowPass = 900.0f,
              .envelope = {.attack = 0.001f, .decay = 0.05f, .sustain = 0.0f, .release = 0.01f}}},
        {Tone{.wave = Waveform::Triangle,
              .frequency = 440.0f,
              .glideTo = 300.0f,
              .duration = 0.06f,
              .volume = 0.15f,
              .envelope = {.attack = 0.002f, .decay = 0.04f, .sustain = 0.0f, .release = 0.02f}}},
    };
    return synth.MakeLayers("drop", layers, 0.18f);
}

Engine::AudioClipPtr Point(const Synth& synth) {
    const Envelope env{.attack = 0.002f, .decay = 0.1f, .sustain = 0.1f, .release = 0.04f};
    // E6 sounds at once with a quieter E5 an octave below, and B6, a fifth above, joins 0.03
    // seconds later. That late layer ends at 0.03 + 0.12 = 0.15, still inside the 0.16 second
    // clip; a longer delay needs a longer clip.
    const Layer layers[] = {
        {Tone{.wave = Waveform::Sine,
              .frequency = Hz("E6"),
              .duration = 0.14f,
              .volume = 0.35f,
              .envelope = env}},
        {Tone{.wave = Waveform::Sine,
              .frequency = Hz("B6"),
              .duration = 0.12f,
              .volume = 0.18f,
              .envelope = env},
         0.03f},
        {Tone{.wave = Waveform::Triangle,
              .frequency = Hz("E5"),
              .duration = 0.1f,
              .volume = 0.15f,
              .envelope = env}},
    };
    return synth.MakeLayers("point", layers, 0.16f);
}

Engine::AudioClipPtr NewBlocks(const Synth& synth) {
    const Envelope env{.attack = 0.003f, .decay = 0.1f, .sustain = 0.2f, .release = 0.06f};
    std::vector<Layer> layers;
    const char* notes[] = {"G5", "C6", "E6"};
    for (int i = 0; i < 3; ++i) {
        // Notes begin 0.08 seconds apart but last 0.18, so neighbours overlap. The third starts at
        // 0.16 and ends at 0.34, which is why the clip is 0.36 long; a fourth note would need more
        // room.
        const float at = 0.08f * static_cast<float>(i);
        layers.push_back({Tone{.wave = Waveform::Triangle,
                               .frequency = Hz(notes[i]),
                               .duration = 0.18f,
                               .volume = 0.3f,
                               .envelope = env},
                          at});
        // Half the frequency is one octave down: a soft sine under each triangle note, started at
        // the same moment to thicken it.
        layers.push_back({Tone{.wave = Waveform::Sine,
                               .frequency = Hz(notes[i]) * 0.5f,
                               .duration = 0.18f,
                               .volume = 0.12f,
                               .envelope = env},
                          at});
    }
    // MakeEffectSounds files each clip under the name given here, so this one is "new blocks" with
    // a space, unlike the hyphenated "win-loop" or "panel-open".
    return synth.MakeLayers("new blocks", layers, 0.36f);
}

Engine::AudioClipPtr Release(const Synth& synth) {
    const Tone tone{.wave = Waveform::Triangle,
                    .frequency = 600.0f,
                    .glideTo = 300.0f,
                    .duration = 0.2f,
                    .volume = 0.4f,
                    .lowPass = 3000.0f,
                    .envelope = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.3f, .release = 0.08f}};
    // A single layer without a start offset. Its pitch falls a whole octave, from 600 to 300 Hz,
    // the opposite direction to the pickup sound.
    const Layer layers[] = {{tone}};
    return synth.MakeLayers("release", layers, 0.22f);
}

Engine::AudioClipPtr Coin(const Synth& synth) {
    // Two square tones play back to back: B5 lasts 0.07 seconds and E6 starts at exactly 0.07. The
    // second then runs to 0.07 + 0.25 = 0.32, the full clip length, so lengthening either one
    // means lengthening the clip too.
    const Layer layers[] = {
        {Tone{.wave = Waveform::Square,
              .frequency = Hz("B5"),
              .duration = 0.07f,
              .volume = 0.3f,
              .lowPass = 5000.0f,
              .envelope = {.attack = 0.002f, .decay = 0.02f, .sustain = 0.8f, .release = 0.01f}}},
        {Tone{.wave = Waveform::Square,
              .frequency = Hz("E6"),
              .duration = 0.25f,
              .volume = 0.3f,
              .lowPass = 5000.0f,
              .envelope = {.attack = 0.002f, .decay = 0.15f, .sustain = 0.2f, .release = 0.08f}},
         0.07f},
    };
    return synth.MakeLayers("coin", layers, 0.32f);
}

Engine::AudioClipPtr Purchase(const Synth& synth) {
    const Envelope pluck{.attack = 0.003f, .decay = 0.15f, .sustain = 0.3f, .release = 0.08f};
    std::vector<Layer> layers;
    const char* notes[] = {"C5", "E5", "G5", "C6"};
    // A rising C major arpeggio with a note every 0.07 seconds. The last, C6, starts at 0.21 and
    // is held for 0.38 instead of 0.25, ending at 0.59 within the 0.6 second clip.
    for (int i = 0; i < 4; ++i)
        layers.push_back({Tone{.wave = Waveform::Triangle,
                               .frequency = Hz(notes[i]),
                               .duration = i == 3 ? 0.38f : 0.25f,
                               .volume = 0.28f,
                               .envelope = pluck},
                          0.07f * static_cast<float>(i)});
    const Envelope swell{.attack = 0.03f, .decay = 0.1f, .sustain = 0.6f, .release = 0.15f};
    // The sustained C5 and G5, and the noise shimmer after them, start at 0.21 to land together
    // with the arpeggio's top note. Moving the arpeggio's spacing means moving these offsets as
    // well.
    for (const char* n : {"C5", "G5"})
        layers.push_back({Tone{.wave = Waveform::Sine,
                               .frequency = Hz(n),
                               .duration = 0.38f,
                               .volume = 0.12f,
                               .envelope = swell},
                          0.21f});
    layers.push_back({Tone{.wave = Waveform::Noise,
                           .duration = 0.3f,
                           .volume = 0.05f,
                           .highPass = 6000.0f,
                           .envelope = {.attack = 0.01f, .decay = 0.25f, .sustain = 0.0f, .release = 0.04f}},
                      0.21f});
    return synth.MakeLayers("purchase", layers, 0.6f);
}

// Every note ends inside the clip, so the loop starts and ends in silence and never clicks.
Engine::AudioClipPtr WinLoop(const Synth& synth) {
    // Both tracks must add up to these 4 beats: the melody is sixteen quarter-beat entries with a
    // rest as the last, and the bass is three whole beats, then 0.75 and a 0.25 rest. At 150 beats
    // a minute that is 1.6 seconds.
    Song song{.tempo = 150.0f, .beats = 4.0f, .loop = false, .tracks = {}};
    song.tracks.push_back(
        {Tone{.wave = Waveform::Triangle,
              .volume = 0.3f,
              .envelope = {.attack = 0.002f, .decay = 0.06f, .sustain = 0.25f, .release = 0.04f}},
         Synth::ParseNotes("C6:0.25 E6:0.25 G6:0.25 C7:0.25 G6:0.25 E6:0.25 C6:0.25 E6:0.25 "
                           "D6:0.25 F6:0.25 A6:0.25 D7:0.25 A6:0.25 F6:0.25 D6:0.25 -:0.25")});
    song.tracks.push_back(
        {Tone{.wave = Waveform::Sine,
              .volume = 0.25f,
              .envelope = {.attack = 0.005f, .decay = 0.2f, .sustain = 0.4f, .release = 0.05f}},
         Synth::ParseNotes("C4:1 G4:1 D4:1 A4:0.75 -:0.25")});
    return synth.MakeSong("win-loop", song);
}

Engine::AudioClipPtr LevelComplete(const Synth& synth) {
    // The tracks stop after 3.5 beats, and the remaining beat is room for the release. At 160
    // beats a minute it lasts 0.375 seconds, longer than the 0.3 second release of both envelopes.
    Song song{.tempo = 160.0f, .beats = 4.5f, .loop = false, .tracks = {}};
    const Envelope bright{.attack = 0.004f, .decay = 0.15f, .sustain = 0.5f, .release = 0.3f};
    const Envelope soft{.attack = 0.02f, .decay = 0.2f, .sustain = 0.6f, .release = 0.3f};
    // Three half-beat steps lead to C6 at beat 1.5. The tracks below rest or hold until that same
    // beat, so E5, G5 and a second C3 arrive with it as a full C major chord.
    song.tracks.push_back({Tone{.wave = Waveform::Triangle, .volume = 0.32f, .envelope = bright},
                           Synth::ParseNotes("C5:0.5 E5:0.5 G5:0.5 C6:2")});
    song.tracks.push_back(
        {Tone{.wave = Waveform::Sine, .volume = 0.14f, .envelope = soft}, Synth::ParseNotes("-:1.5 E5:2")});
    song.tracks.push_back(
        {Tone{.wave = Waveform::Sine, .volume = 0.14f, .envelope = soft}, Synth::ParseNotes("-:1.5 G5:2")});
    song.tracks.push_back(
        {Tone{.wave = Waveform::Sine, .volume = 0.25f, .envelope = soft}, Synth::ParseNotes("C3:1.5 C3:2")});
    return synth.MakeSong("level-complete", song);
}

// A panel sliding open (a soft rising breath) and closing (the same, falling).
Engine::AudioClipPtr PanelSweep(const Synth& synth, const char* name, float from, float to) {
    // Direction comes only from the caller: 420 to 700 Hz rises, 640 to 380 falls. The noise layer
    // is the same either way, so the sine glide alone tells the two sounds apart.
    const Envelope env{.attack = 0.02f, .decay = 0.1f, .sustain = 0.2f, .release = 0.05f};
    const Layer layers[] = {
        {Tone{.wave = Waveform::Sine,
              .frequency = from,
              .glideTo = to,
              .duration = 0.16f,
              .volume = 0.28f,
              .envelope = env}},
        {Tone{.wave = Waveform::Noise,
              .duration = 0.12f,
              .volume = 0.05f,
              .highPass = 2500.0f,
              .envelope = env}},
    };
    return synth.MakeLayers(name, layers, 0.2f);
}

// Music --------------------------------------------------------------------------------------------

// One bar of four beats: a bass root and three pad notes (MIDI keys).
struct Chord {
    // MIDI keys count semitones, with 60 as middle C. The pad often leaves the root to the bass:
    // {41, {57, 60, 64}} is F under A, C and E, which together make Fmaj7.
    int bass;
    std::array<int, 3> pad;
};

// The last bar of a track leaves its final beat (or part of it) empty so every release has died
// away when the track wraps around: the loop starts and ends in silence.
constexpr float kBeatsPerBar = 4.0f;

// Plays one voice of the chords as a track of its own, so a full pad takes one call for each of
// the three pad indices; `voice` is not range-checked. Every bar is a held note, and the last is
// shortened by `tail` beats. With a tail of 1 it is 3 beats plus the closing rest, so eight chords
// still fill 32 beats. The tail must stay below 4.
Track PadTrack(std::span<const Chord> chords, std::size_t voice, const Tone& tone, float tail) {
    Track t{tone, {}};
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const bool last = i + 1 == chords.size();
        t.notes.push_back({chords[i].pad[voice], last ? kBeatsPerBar - tail : kBeatsPerBar});
    }
    // Key -1 is a rest. Writing the silence out as a note keeps the track's length a whole number
    // of bars.
    t.notes.push_back({-1, tail});
    return t;
}

// Lays the chord roots, either one held note per bar or, with `walk`, two. The tail is cut from
// the last sounding note and given back as a rest, so the total length does not change.
Track BassTrack(std::span<const Chord> chords, const Tone& tone, bool walk, float tail) {
    Track t{tone, {}};
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const bool last = i + 1 == chords.size();
        const int root = chords[i].bass;
        if (walk) {
            t.notes.push_back({root, 2.5f});
            // Seven semitones up is the fifth above the root. In the last bar only this note gives
            // way to the tail: with 0.5 the bar is 2.5 + 1 + 0.5 beats. A walking tail therefore
            // has to stay under 1.5.
            t.notes.push_back({root + 7, last ? 1.5f - tail : 1.5f, 0.8f});
        } else {
            t.notes.push_back({root, last ? kBeatsPerBar - tail : kBeatsPerBar});
        }
    }
    t.notes.push_back({-1, tail});
    return t;
}

// Eighth notes over the pad notes an octave up, up and down; the final bar ends early.
Track ArpTrack(std::span<const Chord> chords, const Tone& tone, int restsAtEnd) {
    // Indices into the chord's three pad notes, one per half beat. For {57, 60, 64} the octave
    // shift below makes it 69, 72, 76, 72, played twice in a bar.
    static constexpr int kOrder[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    Track t{tone, {}};
    for (std::size_t i = 0; i < chords.size(); ++i)
        for (int k = 0; k < 8; ++k) {
            // Only the last chord's bar is cut short. With `restsAtEnd` 2, steps 6 and 7 are
            // silent, which is one beat; they keep their half-beat length, so the bar still counts
            // four.
            const bool rest = i + 1 == chords.size() && k >= 8 - restsAtEnd;
            // Adding 12 semitones lifts the note one octave above the pad. The alternating last
            // value, 1 and 0.7, favours the steps that fall on a beat over those between.
            t.notes.push_back({rest ? -1 : chords[i].pad[static_cast<std::size_t>(kOrder[k])] + 12, 0.5f,
                               k % 2 == 0 ? 1.0f : 0.7f});
        }
    return t;
}

Song MenuSong() {
    static constexpr Chord kChords[] = {
        {41, {57, 60, 64}}, // Fmaj7
        {43, {59, 62, 64}}, // G6
        {40, {55, 59, 62}}, // Em7
        {45, {57, 60, 64}}, // Am7
        {38, {57, 60, 65}}, // Dm7
        {43, {59, 62, 67}}, // G
        {48, {55, 59, 64}}, // Cmaj7
        {43, {60, 62, 67}}, // Gsus4
    };
    // Eight chords of four beats give the 32, about 25 seconds at 76 beats a minute. Adding or
    // removing a chord means changing this count and the written melody below, which also adds up
    // to 32.
    Song song{.tempo = 76.0f, .beats = 32.0f, .loop = true, .tracks = {}};
    const Tone pad{.wave = Waveform::Triangle,
                   .volume = 0.085f,
                   .lowPass = 1200.0f,
                   .envelope = {.attack = 0.5f, .decay = 0.5f, .sustain = 0.7f, .release = 0.6f}};
    // One track per entry of Chord::pad, so the bound must match that array's size. The one-beat
    // tail is about 0.79 seconds at this tempo, enough for the pad's 0.6 second release to fade
    // before the wrap.
    for (std::size_t v = 0; v < 3; ++v)
        song.tracks.push_back(PadTrack(kChords, v, pad, 1.0f));
    song.tracks.push_back(
        BassTrack(kChords,
                  Tone{.wave = Waveform::Sine,
                       .volume = 0.22f,
                       .envelope = {.attack = 0.02f, .decay = 0.3f, .sustain = 0.6f, .release = 0.25f}},
                  true, 0.5f));
    song.tracks.push_back(
        ArpTrack(kChords,
                 Tone{.wave = Waveform::Triangle,
                      .volume = 0.05f,
                      .lowPass = 2500.0f,
                      .envelope = {.attack = 0.005f, .decay = 0.35f, .sustain = 0.0f, .release = 0.1f}},
                 2));
    // The melody is written out bar by bar, each bar adding up to four beats over the chord at the
    // same position in the table. It closes with a one-beat rest, so it too is silent when the
    // song wraps.
    song.tracks.push_back(
        {Tone{.wave = Waveform::Triangle,
              .volume = 0.2f,
              .lowPass = 2200.0f,
              .envelope = {.attack = 0.04f, .decay = 0.3f, .sustain = 0.55f, .release = 0.3f}},
         Synth::ParseNotes("A4:1.5 C5:0.5 E5:2  D5:1 B4:1 G4:2  B4:1.5 D5:0.5 G5:1 E5:1  E5:3 -:1 "
                           "F5:1.5 E5:0.5 D5:1 C5:1  D5:1 G4:1 B4:2  G5:2 E5:1 C5:1  D5:3 -:1")});
    return song;
}

Song PuzzleSong() {
    static constexpr Chord kChords[] = {
        {45, {55, 60, 64}}, // Am7
        {41, {57, 60, 64}}, // Fmaj7
        {48, {55, 59, 64}}, // Cmaj7
        {43, {57, 59, 62}}, // Gadd9
        {38, {53, 57, 60}}, // Dm7
        {45, {55, 60, 64}}, // Am7
        {41, {57, 60, 64}}, // Fmaj7
        {40, {57, 59, 64}}, // Esus4
    };
    // The same 32 beats as the menu song, but slower, about 29 seconds a pass. A beat is about
    // 0.91 seconds here, so the one-beat tails outlast even the pad's longer 0.8 second release; a
    // faster tempo would eat into that margin.
    Song song{.tempo = 66.0f, .beats = 32.0f, .loop = true, .tracks = {}};
    const Tone pad{.wave = Waveform::Triangle,
                   .volume = 0.1f,
                   .lowPass = 900.0f,
                   .envelope = {.attack = 0.8f, .decay = 0.6f, .sustain = 0.7f, .release = 0.8f}};
    for (std::size_t v = 0; v < 3; ++v)
        song.tracks.push_back(PadTrack(kChords, v, pad, 1.0f));
    // Without the walk each root is held for its whole bar, which leaves the bass calmer than in
    // the menu song.
    song.tracks.push_back(
        BassTrack(kChords,
                  Tone{.wave = Waveform::Sine,
                       .volume = 0.2f,
                       .envelope = {.attack = 0.05f, .decay = 0.5f, .sustain = 0.5f, .release = 0.4f}},
                  false, 1.0f));
    song.tracks.push_back(
        ArpTrack(kChords,
                 Tone{.wave = Waveform::Triangle,
                      .volume = 0.045f,
                      .lowPass = 1800.0f,
                      .envelope = {.attack = 0.01f, .decay = 0.4f, .sustain = 0.0f, .release = 0.1f}},
                 2));
    // A bell: struck, then left to ring out.
    song.tracks.push_back(
        {Tone{.wave = Waveform::Sine,
              .volume = 0.18f,
              .envelope = {.attack = 0.005f, .decay = 1.2f, .sustain = 0.0f, .release = 0.3f}},
         Synth::ParseNotes("E5:2 C5:1 D5:1  E5:3 -:1  G5:1.5 E5:0.5 D5:2  B4:3 -:1 "
                           "A4:1 C5:1 F5:2  E5:2 -:1 C5:1  A5:1.5 G5:0.5 E5:2  B4:3 -:1")});
    return song;
}

} // namespace

// Renders each effect with one synth and returns them as name and clip pairs. The click must stay
// first, because MakeGameSounds takes the front entry as the button sound.
std::vector<AudioClipReference> MakeEffectSounds(std::uint32_t seed) {
    const Synth synth(seed);
    std::vector<AudioClipReference> effects;
    // The braced list is built completely, in the order written, before the first pass. All the
    // original renders therefore exist together until the loop ends, while the 16-bit copies are
    // added one by one.
    for (const Engine::AudioClipPtr& made :
         {Click(synth), Pickup(synth), Drop(synth), Point(synth), NewBlocks(synth), Release(synth),
          Coin(synth), Purchase(synth), WinLoop(synth), LevelComplete(synth),
          PanelSweep(synth, "panel-open", 420.0f, 700.0f),
          PanelSweep(synth, "panel-close", 640.0f, 380.0f)}) {
        // Kept as 16-bit: half the memory, and no one hears the difference in a short effect.
        Engine::AudioClipPtr clip =
            Engine::AudioClip::Create16(made->Name(), made->Data(), made->Channels(), made->SampleRate());
        effects.push_back({clip->Name(), clip});
    }
    return effects;
}

// Returns the music as name and clip pairs, using StreamSong where the song-based effects use
// MakeSong, and without the 16-bit conversion the effects get.
std::vector<AudioClipReference> MakeMusicTracks(std::uint32_t seed) {
    const Synth synth(seed);
    std::vector<AudioClipReference> music;
    // Pairs a track's name with the function that composes it, so a new track needs one more
    // function and one more entry in the list below.
    struct Recipe {
        const char* name;
        Song (*song)();
    };
    for (const Recipe& track : {Recipe{"menu", MenuSong}, Recipe{"puzzle", PuzzleSong}})
        music.push_back({track.name, synth.StreamSong(track.name, track.song())});
    return music;
}

GameSounds MakeGameSounds(std::uint32_t seed) {
    GameSounds sounds;
    sounds.effects = MakeEffectSounds(seed);
    // Must follow the line that fills the effects, as front() on an empty list is undefined. The
    // click refers to the clip already in the list rather than rendering another.
    sounds.click = sounds.effects.front().clip;
    sounds.music = MakeMusicTracks(seed);
    return sounds;
}

} // namespace Tolvane
