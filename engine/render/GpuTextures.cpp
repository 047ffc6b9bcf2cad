/*
 * Keeps the SDL copy of a texture inside the Texture2D itself, through its m_gpu pointer, so this
 * class needs no table of its own. Get creates the copy if it is absent or belongs to another
 * context, uploads when the version differs, and then brings the scale mode up to date.
 */
#include "engine/render/GpuTextures.h"

#include "engine/core/Log.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/Texture2D.h"

#include <cstring>

namespace Engine {

namespace {

// Uploads as ARGB8888 whatever the source format: it is the software renderer's own surface format
// (fast blits) and every GPU backend takes it.
bool Upload(SDL_Texture* target, const Texture2D& source) {
    void* pixels = nullptr;
    int pitch = 0;
    // Locked memory is write-only and may not hold the old pixels, so the loop below fills every
    // row.
    if (SDL_LockTexture(target, nullptr, &pixels, &pitch) != 0)
        return false;
    const int w = source.Width();
    const int h = source.Height();
    const int bpp = source.BytesPerPixel();
    const std::uint8_t* src = source.ShownData().data();
    for (int y = 0; y < h; ++y) {
        // Target rows are pitch bytes apart, which can exceed w * 4, while source rows are tightly
        // packed.
        auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels) +
                                              static_cast<std::ptrdiff_t>(y) * pitch);
        const std::uint8_t* s = src + static_cast<std::size_t>(y) * static_cast<std::size_t>(w * bpp);
        for (int x = 0; x < w; ++x, s += bpp) {
            // Without a fourth byte the pixel is opaque: 0x10, 0x20, 0x30 becomes 0xFF102030.
            const Uint32 a = bpp == 4 ? s[3] : 255u;
            row[x] = (a << 24) | (Uint32(s[0]) << 16) | (Uint32(s[1]) << 8) | Uint32(s[2]);
        }
    }
    SDL_UnlockTexture(target);
    return true;
}

} // namespace

SDL_Texture* GpuTextures::Get(const Texture2D& texture) {
    std::shared_ptr<GpuTexture>& gpu = texture.m_gpu;
    // gpu refers to the texture's own pointer, so assigning it drops the previous copy, whose
    // destructor frees the SDL texture only if its context still lives.
    if (!gpu || gpu->contextId != m_context.get()) {
        gpu = std::make_shared<GpuTexture>();
        gpu->context = m_context;
        gpu->contextId = m_context.get();
        gpu->texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         texture.Width(), texture.Height());
        if (!gpu->texture) {
            // The flag stays set for the life of this copy, so later calls return null without
            // retrying or logging every frame.
            gpu->failed = true;
            Log::Error(std::string("Cannot create a ") + std::to_string(texture.Width()) + " x " +
                       std::to_string(texture.Height()) + " texture: " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(gpu->texture, SDL_BLENDMODE_BLEND);
        gpu->filter = texture.Filter();
        SDL_SetTextureScaleMode(gpu->texture, texture.Filter() == FilterMode::Point ? SDL_ScaleModeNearest
                                                                                    : SDL_ScaleModeLinear);
        gpu->version = 0;
    }
    if (gpu->failed)
        return nullptr;
    if (gpu->version != texture.Version()) {
        if (!Upload(gpu->texture, texture)) {
            gpu->failed = true;
            Log::Error(std::string("Cannot upload a texture: ") + SDL_GetError());
            return nullptr;
        }
        // Recorded only after a successful upload, so the version always describes pixels the GPU
        // copy really received.
        gpu->version = texture.Version();
    }
    // A filter change needs only a new scale mode, not another upload.
    if (gpu->filter != texture.Filter()) {
        gpu->filter = texture.Filter();
        SDL_SetTextureScaleMode(gpu->texture, texture.Filter() == FilterMode::Point ? SDL_ScaleModeNearest
                                                                                    : SDL_ScaleModeLinear);
    }
    return gpu->texture;
}

} // namespace Engine
