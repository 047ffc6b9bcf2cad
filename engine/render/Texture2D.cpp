/*
 * Holds an image as tightly packed rows of 3 or 4 bytes per pixel and offers pixel access, filling
 * and PNG conversion on it. SetPixel, SetPixels and Fill call BeforeWrite ahead of changing bytes
 * and leave Apply to the caller, while WriteAndApply and LoadPNG change the bytes directly and
 * finish with Apply themselves. PNG data goes through SDL_image entirely in memory, using a small
 * write-only stream for encoding and a read-only view of the caller's bytes for decoding.
 */
#include "engine/render/Texture2D.h"

#include "engine/render/ColorBytes.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/SdlImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Engine {

// One counter serves all textures, so two of them do not get the same number. Relaxed order is
// enough because only uniqueness matters, not the order of other memory accesses. Counting starts
// at 1, which leaves 0 free.
std::uint64_t Texture2D::NextVersion() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

bool Texture2D::ShownOpaque() const {
    // The answer is remembered per version, so the alpha bytes are scanned again only once
    // m_version has moved on.
    if (m_opaqueVersion == m_version)
        return m_opaque;
    const std::span<const std::uint8_t> data = ShownData();
    bool opaque = true;
    // RGB24 has no alpha and counts as opaque without a scan. In RGBA32 alpha sits at bytes 3, 7,
    // 11 and so on, and the first one below 255 ends the loop.
    if (m_format == TextureFormat::RGBA32)
        for (std::size_t i = 3; i < data.size() && opaque; i += 4)
            opaque = data[i] == 255;
    m_opaque = opaque;
    m_opaqueVersion = m_version;
    return opaque;
}

namespace {

Uint32 SdlFormat(TextureFormat f) {
    // Both SDL formats name the order of bytes in memory, red first on any machine, which matches
    // how SetPixel stores them.
    return f == TextureFormat::RGB24 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32;
}

// An SDL_RWops that appends everything written to a byte vector.
size_t SDLCALL VectorWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    // EncodeToPNG puts its output vector in data1, and the vector must outlive the stream.
    auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    // SDL expects the number of items written, not the number of bytes.
    return count;
}
Sint64 SDLCALL VectorSize(SDL_RWops* rw) {
    // Writes only append, so the size is also the current position; VectorSeek relies on that.
    return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
}
Sint64 SDLCALL VectorSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // Only "where am I" is supported: PNG writers never seek back.
    if (offset == 0 && whence == RW_SEEK_CUR)
        return VectorSize(rw);
    return -1;
}
size_t SDLCALL VectorRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
int SDLCALL VectorClose(SDL_RWops*) {
    // The vector belongs to EncodeToPNG, so closing has nothing to release.
    return 0;
}

} // namespace

// Sizes below 1 become 1, so (0, -5) makes a 1 by 1 image and m_pixels is not empty. The byte
// count reads the clamped members, which must therefore be declared before m_pixels.
Texture2D::Texture2D(int width, int height, TextureFormat format)
    : m_width(std::max(1, width)), m_height(std::max(1, height)), m_format(format),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) *
                   static_cast<std::size_t>(BytesPerPixel()),
               0) {}

Texture2D::~Texture2D() = default;

void Texture2D::SetPixel(int x, int y, const Rgba& c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    // Comes after the range check, so a write outside the image has no effect at all.
    BeforeWrite();
    std::uint8_t* p = m_pixels.data() + Offset(x, y);
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    if (m_format == TextureFormat::RGBA32)
        p[3] = ToByte(c.a);
}

void Texture2D::WriteAndApply(std::span<const PixelWrite> writes) {
    // Writes outside the image are skipped, and of two writes to one pixel the later wins. Apply
    // runs once for the whole batch, even when it is empty.
    for (const PixelWrite& w : writes) {
        if (w.x < 0 || w.y < 0 || w.x >= m_width || w.y >= m_height)
            continue;
        std::uint8_t* p = m_pixels.data() + Offset(w.x, w.y);
        p[0] = ToByte(w.color.r);
        p[1] = ToByte(w.color.g);
        p[2] = ToByte(w.color.b);
        if (m_format == TextureFormat::RGBA32)
            p[3] = ToByte(w.color.a);
    }
    Apply();
}

Rgba Texture2D::GetPixel(int x, int y) const {
    // Outside the image the result is Colors::Clear, while RGB24 pixels inside it report alpha 1.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return Colors::Clear;
    const std::uint8_t* p = m_pixels.data() + Offset(x, y);
    return {FromByte(p[0]), FromByte(p[1]), FromByte(p[2]),
            m_format == TextureFormat::RGBA32 ? FromByte(p[3]) : 1.0f};
}

bool Texture2D::SetPixels(std::span<const Rgba> colors) {
    // A wrong count is refused before anything changes. Colours are read row by row: in an image 4
    // wide, pixel (1, 2) comes from index 9.
    if (colors.size() != static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height))
        return false;
    BeforeWrite();
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            SetPixel(x, y, colors[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * m_width]);
    return true;
}

void Texture2D::Fill(const Rgba& color) {
    BeforeWrite();
    const int bpp = BytesPerPixel();
    const std::uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    if (m_pixels.empty())
        return;
    // One row by pixels, then whole rows by copying: big backgrounds are filled at start-up.
    const std::size_t row = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(bpp);
    if (bpp == 4) {
        std::uint32_t word;
        // Copying the bytes into a word keeps their order in memory, so red stays first whatever
        // the machine's byte order.
        std::memcpy(&word, px, 4);
        auto* first = reinterpret_cast<std::uint32_t*>(m_pixels.data());
        std::fill(first, first + m_width, word);
    } else {
        for (std::size_t i = 0; i < row; i += 3)
            std::memcpy(m_pixels.data() + i, px, 3);
    }
    // Starts at the second row, so source and target do not overlap, as memcpy requires.
    for (std::size_t at = row; at < m_pixels.size(); at += row)
        std::memcpy(m_pixels.data() + at, m_pixels.data(), row);
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    EnsurePngSupport();
    std::vector<std::uint8_t> out;
    // The surface uses m_pixels in place without a copy, so the pixels must stay put until it is
    // freed. The cast is there because SDL takes a non-const pointer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(m_pixels.data()),
                                                              m_width, m_height, BytesPerPixel() * 8,
                                                              m_width * BytesPerPixel(), SdlFormat(m_format));
    if (!surface)
        return out;
    SDL_RWops* rw = SDL_AllocRW();
    if (rw) {
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->size = VectorSize;
        rw->seek = VectorSeek;
        rw->read = VectorRead;
        rw->write = VectorWrite;
        rw->close = VectorClose;
        rw->hidden.unknown.data1 = &out;
        // The 0 leaves the stream open for SDL_FreeRW below. A failed save discards partial
        // output, so an empty result means failure.
        if (IMG_SavePNG_RW(surface, rw, 0) != 0)
            out.clear();
        SDL_FreeRW(rw);
    }
    SDL_FreeSurface(surface);
    return out;
}

bool Texture2D::LoadPNG(std::span<const std::uint8_t> bytes, std::string* error) {
    EnsurePngSupport();
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    if (bytes.empty())
        return fail("PNG data is empty");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw)
        return fail(std::string("cannot read PNG data: ") + SDL_GetError());
    // The check puts the stream back where it was, so decoding still starts at the first byte.
    if (!IMG_isPNG(rw)) {
        SDL_RWclose(rw);
        return fail("data is not a PNG image");
    }
    SDL_Surface* decoded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!decoded)
        return fail(std::string("corrupt PNG image: ") + IMG_GetError());
    // A colour key counts as transparency just as an alpha mask does, so keyed images become
    // RGBA32 too.
    const bool hasAlpha =
        decoded->format->Amask != 0 || SDL_HasColorKey(decoded) ||
        (decoded->format->palette != nullptr && SDL_ISPIXELFORMAT_ALPHA(decoded->format->format));
    const TextureFormat format = hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SdlFormat(format), 0);
    SDL_FreeSurface(decoded);
    if (!converted)
        return fail(std::string("cannot convert PNG image: ") + SDL_GetError());

    // Members change only from here on, so a load that failed above leaves the old image intact.
    // The format is set before the row size, which depends on it.
    m_width = converted->w;
    m_height = converted->h;
    m_format = format;
    const std::size_t row = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(BytesPerPixel());
    m_pixels.assign(row * static_cast<std::size_t>(m_height), 0);
    SDL_LockSurface(converted);
    // Rows are copied singly because SDL may pad them: 5 RGB pixels take 15 bytes, but the pitch
    // can be 16.
    for (int y = 0; y < m_height; ++y)
        std::memcpy(m_pixels.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(converted->pixels) +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(converted->pitch),
                    row);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    m_gpu.reset(); // the size may have changed
    m_shown.clear();
    // clear alone would keep the capacity; this asks for the memory back.
    m_shown.shrink_to_fit();
    Apply();
    return true;
}

std::shared_ptr<Texture2D> Texture2D::FromPNG(std::span<const std::uint8_t> bytes, std::string* error) {
    // LoadPNG replaces this 1 by 1 placeholder with the decoded size and format; on failure it is
    // dropped and the caller gets null.
    auto texture = std::make_shared<Texture2D>(1, 1);
    if (!texture->LoadPNG(bytes, error))
        return nullptr;
    return texture;
}

} // namespace Engine
