/*
 * Turns a forward-only cursor into spans that can be asked for by frame number: frames already
 * passed slide out of the window, and new blocks are read in behind those still held.
 */
#include "engine/audio/StreamReader.h"

#include <algorithm>
#include <cstring>

namespace Engine {

StreamReader::StreamReader(const SampleStream& stream, int channels)
    : m_cursor(stream.Open()), m_window(kWindowFrames * static_cast<std::size_t>(channels), 0.0f),
      m_channels(static_cast<std::size_t>(channels)) {}

// The returned pointer holds good only until the next call, which may slide the window's contents.
const float* StreamReader::Frames(std::uint64_t from, std::size_t count) {
    count = std::min(count, kWindowFrames);
    from = std::max(from, m_base);
    if (from + count > m_base + m_held) {
        // Let go of the frames before `from`, then make whole blocks until the range is held.
        const auto drop = static_cast<std::size_t>(std::min<std::uint64_t>(from - m_base, m_held));
        std::memmove(m_window.data(), m_window.data() + drop * m_channels,
                     (m_held - drop) * m_channels * sizeof(float));
        m_base += drop;
        m_held -= drop;
        while (m_base + m_held < from + count) {
            std::size_t n = std::min(kBlockFrames, kWindowFrames - m_held);
            // With nothing held and `from` 1500 frames ahead, passes of 1024 and 476 bring m_base
            // exactly to `from`; blocks after that are kept.
            if (m_held == 0 && m_base < from) // skipped over: made, but not kept
                n = static_cast<std::size_t>(std::min<std::uint64_t>(from - m_base, n));
            m_cursor->Read(std::span<float>(m_window.data() + m_held * m_channels, n * m_channels));
            if (m_held == 0 && m_base < from)
                m_base += n;
            else
                m_held += n;
        }
    }
    return m_window.data() + (from - m_base) * m_channels;
}

} // namespace Engine
