#pragma once
// Draws with SoftwareRasterizer on several threads: the target is cut into horizontal bands and
// each thread draws every triangle clipped to its own band. Every pixel is still written by one
// thread in submission order, so the frame is exactly what a single thread would draw. Small jobs
// stay on the caller's thread (waking the others costs more than they save there).
// The worker threads sleep between draws; a steady frame allocates nothing.

#include "engine/render/SoftwareRasterizer.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace Engine {

class BandedRasterizer {
public:
    // Up to `bands` threads in all, counting the caller's (at least 1).
    explicit BandedRasterizer(int bands);
    ~BandedRasterizer();
    BandedRasterizer(const BandedRasterizer&) = delete;
    BandedRasterizer& operator=(const BandedRasterizer&) = delete;

    // A band count suited to the machine and a target of `height` rows.
    static int DefaultBands(int height);
    // How many threads a job of `pixels` pixels gets, at most `bands`.
    static int BandsFor(long long pixels, int bands);

    // As SoftwareRasterizer::Draw: returns the number of batches drawn.
    int Draw(PixelBuffer& target, const DrawList& list, PixelRect clip);
    // Draws the pixels of `frame` inside `regions` (disjoint rectangles), as SoftwareRasterizer::DrawFrame.
    void DrawFrame(PixelBuffer& target, const FrameDraw& frame, std::span<const PixelRect> regions);
    int Bands() const { return m_bands; }

private:
    void Run(int bands);
    void DrawBand(int index);
    void Work(int index);

    int m_bands;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_start;
    std::condition_variable m_done;
    std::uint64_t m_generation = 0;
    int m_running = 0;
    bool m_quit = false;
    // The draw in progress; written before a generation starts, read-only while it runs.
    int m_active = 1;             // threads taking part, the caller's included
    std::vector<int> m_cuts;      // band i covers rows m_cuts[i] .. m_cuts[i + 1]
    std::vector<int> m_rowPixels; // pixels to draw per row (to balance the bands)
    PixelBuffer m_target;
    const DrawList* m_list = nullptr; // a list, or else:
    const FrameDraw* m_frame = nullptr;
    std::span<const PixelRect> m_regions;
    PixelRect m_clip;
};

} // namespace Engine
