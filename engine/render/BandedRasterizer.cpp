/*
 * Shares one draw among the calling thread and a fixed set of workers started in the constructor.
 * Draw and DrawFrame first settle the row cuts and the job's fields while the workers are idle,
 * then Run publishes the job by raising the generation under the mutex. Run draws band 0 itself
 * and returns only when the running count is back to zero, so the caller's list, frame and regions
 * need to live no longer than the call. One job runs at a time: the job fields are shared and
 * calls must not overlap.
 */
#include "engine/render/BandedRasterizer.h"

#include "engine/render/Texture2D.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

namespace Engine {

namespace {

constexpr int kMaxBands = 4;
constexpr int kMinBandRows = 64;         // thinner bands cost more in set-up than they save
constexpr long long kBandPixels = 65536; // less work than this a thread is not worth waking

// Textures note their first draw (and their opacity) here, so the bands only read them.
void PrepareTextures(const DrawList& list) {
    for (const DrawList::Command& cmd : list.Commands())
        if (cmd.texture)
            (void)cmd.texture->ShownOpaque();
}

// The cores this process may run on (a CPU set or taskset can allow fewer than the machine has):
// more bands than that only wait for each other.
int UsableCores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        return CPU_COUNT(&set);
#endif
    return static_cast<int>(std::thread::hardware_concurrency());
}

} // namespace

// With 8 cores, 200 rows give 200 / 64 = 3 bands. The lower bound of 1 covers targets under 64
// rows and a core count reported as 0.
int BandedRasterizer::DefaultBands(int height) {
    const int cores = UsableCores();
    return std::clamp(std::min(cores, height / kMinBandRows), 1, kMaxBands);
}

// Rounds down: 200000 pixels / 65536 gives 3 threads, or 2 when `bands` is 2.
int BandedRasterizer::BandsFor(long long pixels, int bands) {
    return static_cast<int>(
        std::clamp(pixels / kBandPixels, 1LL, static_cast<long long>(std::max(1, bands))));
}

BandedRasterizer::BandedRasterizer(int bands) : m_bands(std::max(1, bands)) {
    m_cuts.resize(static_cast<std::size_t>(m_bands) + 1);
    m_threads.reserve(static_cast<std::size_t>(m_bands - 1));
    // Index 0 is left to the calling thread. Threads start in the body, once every member they
    // touch is constructed.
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
    const int y0 = m_cuts[static_cast<std::size_t>(index)];
    const int y1 = m_cuts[static_cast<std::size_t>(index) + 1];
    if (y0 >= y1)
        return;
    // A non-null list selects the job kind, so both entry points must set or clear it.
    if (m_list) {
        PixelRect band = m_clip;
        band.y0 = y0;
        band.y1 = y1;
        SoftwareRasterizer::Draw(m_target, *m_list, m_clip, band);
        return;
    }
    for (const PixelRect& region : m_regions) {
        const PixelRect part = region.Intersect({region.x0, y0, region.x1, y1});
        if (!part.Empty())
            SoftwareRasterizer::DrawFrame(m_target, *m_frame, part);
    }
}

void BandedRasterizer::Work(int index) {
    std::uint64_t seen = 0;
    while (true) {
        {
            std::unique_lock lock(m_mutex);
            // A worker left out of a small job keeps its old `seen`, yet sleeps on until a
            // generation includes its index.
            m_start.wait(lock, [&] { return m_quit || (m_generation != seen && index < m_active); });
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

void BandedRasterizer::Run(int bands) {
    if (bands <= 1) {
        DrawBand(0);
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_active = bands;
        // Must equal the number of workers with an index below m_active, or the wait below ends
        // early or never.
        m_running = bands - 1;
        ++m_generation;
    }
    m_start.notify_all();
    DrawBand(0);
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [&] { return m_running == 0; });
}

int BandedRasterizer::Draw(PixelBuffer& target, const DrawList& list, PixelRect clip) {
    if (m_bands == 1 || list.Empty() || clip.Empty())
        return SoftwareRasterizer::Draw(target, list, clip);
    PrepareTextures(list);
    const int h = clip.y1 - clip.y0;
    // Multiplying before dividing spreads the remainder: 10 rows in 4 bands are cut at 0, 2, 5, 7
    // and 10.
    for (int i = 0; i <= m_bands; ++i)
        m_cuts[static_cast<std::size_t>(i)] = clip.y0 + h * i / m_bands;
    m_target = target;
    m_list = &list;
    m_frame = nullptr;
    m_clip = clip;
    Run(m_bands);
    // DrawBand drops the per-band results, so the count is taken over the whole clip.
    return SoftwareRasterizer::Batches(list, clip);
}

void BandedRasterizer::DrawFrame(PixelBuffer& target, const FrameDraw& frame,
                                 std::span<const PixelRect> regions) {
    long long pixels = 0;
    for (const PixelRect& r : regions)
        pixels += static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0);
    if (pixels == 0)
        return;
    const int bands = BandsFor(pixels, m_bands);
    m_target = target;
    m_list = nullptr;
    m_frame = &frame;
    m_regions = regions;
    if (bands == 1) {
        m_cuts[0] = 0;
        m_cuts[1] = target.height;
    } else {
        for (int i = 0; i < frame.passCount; ++i)
            PrepareTextures(*frame.passes[i].list);
        // Cut where each band gets about the same number of pixels to draw.
        m_rowPixels.assign(static_cast<std::size_t>(target.height) + 1, 0);
        for (const PixelRect& r : regions)
            for (int y = std::max(r.y0, 0); y < std::min(r.y1, target.height); ++y)
                m_rowPixels[static_cast<std::size_t>(y)] += r.x1 - r.x0;
        long long sum = 0;
        int band = 1;
        m_cuts[0] = 0;
        for (int y = 0; y < target.height && band < bands; ++y) {
            sum += m_rowPixels[static_cast<std::size_t>(y)];
            // Compares sum / pixels with band / bands without division. For 200 rows of 1000
            // pixels from row 0 in 3 bands, the cuts fall at 67 and 134. One heavy row may pass
            // several shares, leaving empty bands that DrawBand skips.
            while (band < bands && sum * bands >= pixels * band)
                m_cuts[static_cast<std::size_t>(band++)] = y + 1;
        }
        while (band <= bands)
            m_cuts[static_cast<std::size_t>(band++)] = target.height;
    }
    Run(bands);
}

} // namespace Engine
