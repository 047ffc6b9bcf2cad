/*
 * Loads the font files into memory once, at construction, then opens a font for each requested
 * size and style from those bytes and caches it. SDL_RWFromConstMem does not copy, so every open
 * font keeps reading from m_regularData or m_boldData, and these vectors must stay unchanged while
 * m_fonts holds entries. Regular text is required and its absence throws; bold is optional.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Engine {

namespace {

// Reads and checks one candidate; on failure returns false with the reason.
bool TryLoad(const std::string& path, std::vector<unsigned char>& data, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "not found";
        return false;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        why = "empty file";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 gives the stream to SDL_ttf, which frees it even when opening fails, so no path here
    // closes rw.
    TTF_Font* probe = rw ? TTF_OpenFontRW(rw, 1, 16) : nullptr;
    if (!probe) {
        why = std::string("not a usable font: ") + TTF_GetError();
        return false;
    }
    // The probe reads from bytes, so it is closed before the buffer changes hands. The caller's
    // data is written only on success.
    TTF_CloseFont(probe);
    data = std::move(bytes);
    return true;
}

std::string Pick(const std::vector<std::string>& candidates, std::vector<unsigned char>& data,
                 std::string& tried) {
    for (const std::string& path : candidates) {
        std::string why;
        if (TryLoad(path, data, why))
            return path;
        // Two failures give "a.ttf (not found), b.ttf (empty file)".
        tried += (tried.empty() ? "" : ", ") + path + " (" + why + ")";
    }
    return {};
}

} // namespace

FontPaths FontPaths::Defaults() {
    return FontPaths{{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                      "/usr/share/fonts/TTF/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf"},
                     {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                      "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
                      "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"}};
}

FontLibrary::FontLibrary(const FontPaths& paths) {
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("Cannot start the font library (SDL2_ttf): ") + TTF_GetError());
    std::string tried;
    m_regularPath = Pick(paths.regular, m_regularData, tried);
    if (m_regularPath.empty()) {
        // The destructor does not run when a constructor throws, so TTF_Init is balanced here.
        TTF_Quit();
        throw std::runtime_error(
            "Cannot load the text font (DejaVu Sans, package fonts-dejavu-core); tried: " +
            (tried.empty() ? std::string("no paths given") : tried));
    }
    std::string boldTried;
    // A failure leaves m_boldData empty, which Get takes as the signal to synthesise bold.
    m_boldPath = Pick(paths.bold, m_boldData, boldTried);
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit shuts down the library they belong to.
    for (auto& [key, font] : m_fonts)
        TTF_CloseFont(font);
    m_fonts.clear();
    TTF_Quit();
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    pixelSize = pixelSize < 1 ? 1 : pixelSize;
    // Regular and synthesised bold of one size get separate TTF_Font objects, so setting the bold
    // style on one leaves the other alone.
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = m_fonts.find(key); it != m_fonts.end())
        return it->second;
    const bool ownBold = bold && !m_boldData.empty();
    const auto& data = ownBold ? m_boldData : m_regularData;
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    // Failures are not cached, so the next call tries again.
    if (!font)
        return nullptr;
    if (bold && !ownBold)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    m_fonts.emplace(key, font);
    return font;
}

} // namespace Engine
