#pragma once
// StreamReader: one voice's read of a streamed clip: its own cursor and a window of a few blocks of
// the frames just made, refilled a block at a time as the mixer moves on. Made on the main side when
// the voice starts (it allocates); while the voice plays only the mixer touches it, and it neither
// allocates nor locks there.

#include "engine/audio/SampleStream.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class StreamReader {
public:
    static constexpr std::size_t kBlockFrames = 1024;
    static constexpr std::size_t kWindowFrames = 4 * kBlockFrames;

    StreamReader(const SampleStream& stream, int channels);

    // Frames `from` .. from + count - 1 of the stream's endless run (frame f of lap k is
    // k × length + f), interleaved. `from` never goes back from one call to the next, and count is at
    // most kWindowFrames; frames skipped over are still made (a cursor only reads forward).
    const float* Frames(std::uint64_t from, std::size_t count);

private:
    std::unique_ptr<StreamCursor> m_cursor;
    std::vector<float> m_window;
    std::size_t m_channels;
    std::uint64_t m_base = 0; // the run's frame held first in the window
    std::size_t m_held = 0;   // frames held
};

} // namespace Engine
