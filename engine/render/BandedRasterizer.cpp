/*
 * Splits a draw into rows shared between the caller and a fixed set of workers. Draw publishes the
 * job under the mutex and raises m_generation, draws band 0 itself, then waits until the workers
 * have counted m_running down to zero. The job fields are read without the lock while bands draw,
 * so one Draw must finish before another starts.
 */
#include "engine/render/BandedRasterizer.h"

#include "engine/render/Texture2D.h"

#include <algorithm>

namespace Engine {

namespace {

constexpr int kMaxBands = 4;
constexpr int kMinBandRows = 64; // thinner bands cost more in set-up than they save

} // namespace

int BandedRasterizer::DefaultBands(int height) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // With 8 cores, 960 rows allow 15 bands and the cap makes it 4; 100 rows give 1. An unknown
    // core count, reported as 0, also gives 1.
    return std::clamp(std::min(cores, height / kMinBandRows), 1, kMaxBands);
}

BandedRasterizer::BandedRasterizer(int bands) : m_bands(std::max(1, bands)) {
    m_threads.reserve(static_cast<std::size_t>(m_bands - 1));
    for (int i = 1; i < m_bands; ++i)
        m_threads.emplace_back([this, i] { Work(i); });
}

BandedRasterizer::~BandedRasterizer() {
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_start.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

void BandedRasterizer::DrawBand(int index) {
    const int h = m_clip.y1 - m_clip.y0;
    PixelRect band = m_clip;
    // Neighbours compute their shared edge by the same formula, so no row is missed or drawn
    // twice: 100 rows in 3 bands split at 33 and 66.
    band.y0 = m_clip.y0 + h * index / m_bands;
    band.y1 = m_clip.y0 + h * (index + 1) / m_bands;
    if (!band.Empty())
        SoftwareRasterizer::Draw(m_target, *m_list, band);
}

void BandedRasterizer::Work(int index) {
    std::uint64_t seen = 0;
    while (true) {
        {
            std::unique_lock lock(m_mutex);
            // Comparing generations lets a worker that was not yet waiting at the notify still
            // find the job, and a spurious wake-up draws nothing.
            m_start.wait(lock, [&] { return m_quit || m_generation != seen; });
            if (m_quit)
                return;
            seen = m_generation;
        }
        DrawBand(index);
        bool last = false;
        {
            std::lock_guard lock(m_mutex);
            last = --m_running == 0;
        }
        if (last)
            m_done.notify_one();
    }
}

int BandedRasterizer::Draw(PixelBuffer& target, const DrawList& list, PixelRect clip) {
    if (m_bands == 1 || list.Empty() || clip.Empty())
        return SoftwareRasterizer::Draw(target, list, clip);
    // Textures note their first draw (and their opacity) here, so the bands only read them.
    for (const DrawList::Command& cmd : list.Commands())
        if (cmd.texture)
            (void)cmd.texture->ShownOpaque();
    {
        std::lock_guard lock(m_mutex);
        m_target = target;
        m_list = &list;
        m_clip = clip;
        m_running = m_bands - 1;
        ++m_generation;
    }
    m_start.notify_all();
    DrawBand(0);
    {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [&] { return m_running == 0; });
    }
    // Counted over the whole clip, since a batch that crosses several bands would be counted
    // repeatedly if their results were added.
    return SoftwareRasterizer::Batches(list, clip);
}

} // namespace Engine
