#pragma once
// Draws a DrawList with SoftwareRasterizer on several threads: the target is cut into horizontal
// bands and each thread draws every triangle clipped to its own band. Every pixel is still written
// by one thread in submission order, so the frame is exactly what a single thread would draw.
// The worker threads sleep between draws; a steady frame allocates nothing.

#include "engine/render/SoftwareRasterizer.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class BandedRasterizer {
public:
    // `bands` threads in all, counting the caller's (at least 1).
    explicit BandedRasterizer(int bands);
    ~BandedRasterizer();
    BandedRasterizer(const BandedRasterizer&) = delete;
    BandedRasterizer& operator=(const BandedRasterizer&) = delete;

    // A band count suited to the machine and a target of `height` rows.
    static int DefaultBands(int height);

    // As SoftwareRasterizer::Draw: returns the number of batches drawn.
    int Draw(PixelBuffer& target, const DrawList& list, PixelRect clip);
    int Bands() const { return m_bands; }

private:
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
    PixelBuffer m_target;
    const DrawList* m_list = nullptr;
    PixelRect m_clip;
};

} // namespace Engine
