/*
 * Settles on one regular font path and an optional bold one at construction, then hands out
 * SDL2_ttf handles from a map keyed by pixel size and weight. The constructor probes candidates in
 * order but keeps just their paths, so a handle stays open only once Get has asked for it. Get
 * stamps each successful request with a rising counter, and the stamps decide which handle closes
 * when the map is full. TTF_Init and TTF_Quit bracket the object's life, so handles must not
 * outlive it.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <fstream>
#include <stdexcept>

namespace Engine {

namespace {

// Checks one candidate by opening it; on failure returns false with the reason.
bool TryOpen(const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "not found";
        return false;
    }
    // An empty file opens without error, so it is told apart here to give a clearer reason.
    if (in.peek() == std::ifstream::traits_type::eof()) {
        why = "empty file";
        return false;
    }
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 16);
    if (!probe) {
        why = std::string("not a usable font: ") + TTF_GetError();
        return false;
    }
    TTF_CloseFont(probe);
    return true;
}

std::string Pick(const std::vector<std::string>& candidates, std::string& tried) {
    for (const std::string& path : candidates) {
        std::string why;
        if (TryOpen(path, why))
            return path;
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
    m_regularPath = Pick(paths.regular, tried);
    if (m_regularPath.empty()) {
        // A constructor that throws gets no destructor call, so TTF_Init is balanced here.
        TTF_Quit();
        throw std::runtime_error(
            "Cannot load the text font (DejaVu Sans, package fonts-dejavu-core); tried: " +
            (tried.empty() ? std::string("no paths given") : tried));
    }
    // Bold failures are collected separately and dropped, since an empty m_boldPath only makes Get
    // embolden the regular face.
    std::string boldTried;
    m_boldPath = Pick(paths.bold, boldTried);
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while the library is still running, hence before TTF_Quit.
    for (auto& [key, open] : m_fonts)
        TTF_CloseFont(open.font);
    m_fonts.clear();
    TTF_Quit();
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    // Clamping before the key is built lets 0 and -3 share the entry for 1.
    pixelSize = pixelSize < 1 ? 1 : pixelSize;
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        it->second.lastUse = ++m_uses;
        return it->second.font;
    }
    const bool ownBold = bold && !m_boldPath.empty();
    TTF_Font* font = TTF_OpenFont((ownBold ? m_boldPath : m_regularPath).c_str(), pixelSize);
    if (!font)
        return nullptr;
    if (bold && !ownBold)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // Eviction follows a successful open, so a failed one costs no cached size.
    if (m_fonts.size() >= kMaxOpenSizes) {
        auto oldest = m_fonts.begin();
        for (auto it = m_fonts.begin(); it != m_fonts.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse)
                oldest = it;
        TTF_CloseFont(oldest->second.font);
        m_fonts.erase(oldest);
    }
    m_fonts.emplace(key, Open{font, ++m_uses});
    return font;
}

} // namespace Engine
