#pragma once
// A picture held in CPU memory, drawn by the renderer. Pixel (0, 0) is the lower-left corner (rows
// grow upward, like board rows); the raw buffer is stored top row first, tightly packed.
// Pixel writes take effect on screen after Apply(), which marks the texture for (re)upload; the GPU
// copy is made lazily by the renderer, so textures can be built and tested without any SDL set-up.

#include "engine/core/Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

enum class TextureFormat { RGB24, RGBA32 };
enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

struct GpuTexture;

class Texture2D {
public:
    // A texture of transparent black (opaque black for RGB24). Sizes below 1 become 1.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    TextureFormat Format() const { return m_format; }
    int BytesPerPixel() const { return m_format == TextureFormat::RGB24 ? 3 : 4; }

    // Out-of-range writes are ignored; out-of-range reads give transparent black.
    void SetPixel(int x, int y, const Rgba& color);
    Rgba GetPixel(int x, int y) const;
    // Row by row from the bottom row (index x + y * width); must hold width * height colours.
    // Returns false (and changes nothing) when the count is wrong.
    bool SetPixels(std::span<const Rgba> colors);
    void Fill(const Rgba& color);
    struct PixelWrite {
        int x = 0, y = 0;
        Rgba color;
    };
    // Writes the pixels (out-of-range ones ignored) and applies them, with any earlier writes, in one
    // step: no draw can come in between, so no copy of the shown pixels is made for it.
    void WriteAndApply(std::span<const PixelWrite> writes);

    // Raw bytes, top row first, R G B (A) per pixel. Writing through MutableData needs Apply().
    std::span<const std::uint8_t> Data() const { return m_pixels; }
    std::span<std::uint8_t> MutableData() {
        BeforeWrite();
        return m_pixels;
    }

    // The raw bytes for a caller that rewrites them all and calls Apply() before the next draw (a
    // recycled texture): unlike MutableData, no copy of the shown pixels is kept meanwhile.
    std::span<std::uint8_t> DataForRewrite() {
        m_pending = false;
        return m_pixels;
    }

    // Marks the pixels as changed so the renderer shows them from the next draw on.
    void Apply() {
        m_pending = false;
        m_version = NextVersion();
    }
    // Unique across all textures, so a new texture at a freed one's address still reads as changed.
    std::uint64_t Version() const { return m_version; }
    // The bytes the renderers draw (same layout as Data): the pixels as of the last Apply once the
    // texture has been drawn; before its first draw, the pixels as they are (like a first upload).
    std::span<const std::uint8_t> ShownData() const {
        if (!m_drawn) // written once, so threads drawing bands of a frame only read it
            m_drawn = true;
        return m_pending ? std::span<const std::uint8_t>(m_shown) : std::span<const std::uint8_t>(m_pixels);
    }

    // True when every shown texel is fully opaque (always for RGB24), so drawing it untinted needs no
    // blending. Worked out once per version; like ShownData, call it on the drawing thread before
    // other threads read the texture.
    bool ShownOpaque() const;

    FilterMode Filter() const { return m_filter; }
    void SetFilter(FilterMode f) { m_filter = f; }
    WrapMode Wrap() const { return m_wrap; }
    void SetWrap(WrapMode w) { m_wrap = w; }

    // PNG bytes of the current pixels (as written, Apply not needed); empty on failure.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // Replaces size, format and pixels with the decoded image (RGBA32, or RGB24 for an image without
    // alpha) and applies it. On bad data returns false, sets `error` and leaves the texture as it was.
    bool LoadPNG(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    // Decodes a PNG file into a new texture; null (and `error` set) when it cannot.
    static std::shared_ptr<Texture2D> FromPNG(std::span<const std::uint8_t> bytes,
                                              std::string* error = nullptr);

private:
    friend class GpuTextures;
    // Keeps what is on screen while unapplied writes come in (only for a texture already drawn).
    void BeforeWrite() {
        if (m_drawn && !m_pending) {
            m_shown.assign(m_pixels.begin(), m_pixels.end());
            m_pending = true;
        }
    }
    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(m_height - 1 - y) * static_cast<std::size_t>(m_width) +
                static_cast<std::size_t>(x)) *
               static_cast<std::size_t>(BytesPerPixel());
    }

    int m_width;
    int m_height;
    TextureFormat m_format;
    std::vector<std::uint8_t> m_pixels;
    std::vector<std::uint8_t> m_shown; // the applied pixels while m_pending
    bool m_pending = false;            // written since the last Apply, after being drawn
    mutable bool m_drawn = false;
    static std::uint64_t NextVersion();
    std::uint64_t m_version = NextVersion();
    FilterMode m_filter = FilterMode::Bilinear;
    WrapMode m_wrap = WrapMode::Clamp;
    mutable std::uint64_t m_opaqueVersion = 0; // the version m_opaque was worked out for
    mutable bool m_opaque = false;
    // The renderer's copy on the GPU (null until first drawn).
    mutable std::shared_ptr<GpuTexture> m_gpu;
};

} // namespace Engine
