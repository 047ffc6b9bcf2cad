#include "engine/audio/SongStream.h"

#include <algorithm>
#include <numeric>

namespace Engine {

// Where one voice is in the song: the frame next read and the parts sounding there, each with a voice
// of its own. Everything is sized when the cursor is opened, so reading never allocates.
class SongStream::Cursor final : public StreamCursor {
public:
    explicit Cursor(const SongStream& song) : m_song(song) { m_sounding.reserve(song.m_parts.size()); }

    void Read(std::span<float> out) override {
        std::fill(out.begin(), out.end(), 0.0f);
        const std::int64_t length = m_song.m_frames;
        if (length == 0)
            return;
        std::size_t done = 0;
        while (done < out.size()) {
            if (m_at == length)
                Restart();
            const std::int64_t end =
                m_at + std::min(static_cast<std::int64_t>(out.size() - done), length - m_at);
            Begin(end);
            float* dst = out.data() + done; // dst[0] is song frame m_at
            for (Sounding& s : m_sounding) {
                const Part& part = m_song.m_parts[s.part];
                for (std::int64_t f = std::max(part.from, m_at); f < std::min(part.to, end); ++f)
                    dst[f - m_at] += s.voice.Next();
            }
            std::erase_if(m_sounding, [&](const Sounding& s) { return m_song.m_parts[s.part].to <= end; });
            for (std::int64_t f = 0; f < end - m_at; ++f)
                dst[f] = std::clamp(dst[f], -1.0f, 1.0f);
            done += static_cast<std::size_t>(end - m_at);
            m_at = end;
        }
    }

private:
    struct Sounding {
        std::uint32_t part;
        SynthVoice voice;
    };

    void Restart() {
        m_at = 0;
        m_next = 0;
        m_sounding.clear();
    }

    // Adds the parts that start before `end`, keeping the sounding ones in part order (the order of
    // the sums).
    void Begin(std::int64_t end) {
        const auto& parts = m_song.m_parts;
        const auto& byStart = m_song.m_byStart;
        for (; m_next < byStart.size() && parts[byStart[m_next]].from < end; ++m_next) {
            const std::uint32_t part = byStart[m_next];
            const auto at = std::find_if(m_sounding.begin(), m_sounding.end(),
                                         [part](const Sounding& s) { return s.part > part; });
            m_sounding.insert(at, Sounding{part, parts[part].voice});
        }
    }

    const SongStream& m_song;
    std::vector<Sounding> m_sounding;
    std::size_t m_next = 0; // into m_byStart
    std::int64_t m_at = 0;
};

SongStream::SongStream(const std::vector<PlacedNote>& notes, std::size_t frames, bool loop)
    : m_frames(static_cast<std::int64_t>(frames)) {
    const std::int64_t length = m_frames;
    for (const PlacedNote& note : notes) {
        SynthVoice voice = note.MakeVoice();
        const std::int64_t sounding = voice.Frames();
        if (length == 0 || sounding <= 0)
            continue;
        const std::int64_t end = loop ? note.start + sounding : std::min(note.start + sounding, length);
        // Lap k of the note lands on the song's frames shifted back by k lengths.
        for (std::int64_t lap = 0; lap * length < end; ++lap) {
            const std::int64_t from = std::max(note.start - lap * length, std::int64_t{0});
            const std::int64_t to = std::min(end - lap * length, length);
            if (from >= to)
                continue;
            voice.SkipTo(static_cast<int>(lap * length + from - note.start));
            m_parts.push_back({from, to, voice});
        }
    }
    m_byStart.resize(m_parts.size());
    std::iota(m_byStart.begin(), m_byStart.end(), 0u);
    std::stable_sort(m_byStart.begin(), m_byStart.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return m_parts[a].from < m_parts[b].from; });
}

std::unique_ptr<StreamCursor> SongStream::Open() const {
    return std::make_unique<Cursor>(*this);
}

} // namespace Engine
