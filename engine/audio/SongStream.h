#pragma once
// SongStream: a song synthesised as it is read instead of held whole (a half-minute track is 2.7 MB
// even as 16-bit). It gives exactly the samples Synth::MakeSong holds: every frame receives the same
// sums in the same order and is clamped the same way, and a looped song's releases past its end
// sound again at its start. Made by Synth::StreamSong; immutable, so any number of cursors (one per
// playing voice) read it at once.

#include "engine/audio/SampleStream.h"
#include "engine/audio/SynthVoice.h"

#include <cstdint>
#include <vector>

namespace Engine {

class SongStream final : public SampleStream {
public:
    // `notes` in the order MakeSong adds them; `frames` long; with `loop`, notes sounding past the end
    // go on at the start.
    SongStream(const std::vector<PlacedNote>& notes, std::size_t frames, bool loop);

    std::size_t Frames() const override { return static_cast<std::size_t>(m_frames); }
    std::unique_ptr<StreamCursor> Open() const override;

private:
    class Cursor;
    // One note within one lap of the song: the song's frames [from, to) it sounds in, and its voice as
    // it is at `from` (a note's later laps start partway through it).
    struct Part {
        std::int64_t from = 0, to = 0;
        SynthVoice voice;
    };

    std::vector<Part> m_parts;            // in note order, a note's laps in order: the order of the sums
    std::vector<std::uint32_t> m_byStart; // indices of m_parts by `from`
    std::int64_t m_frames;
};

} // namespace Engine
