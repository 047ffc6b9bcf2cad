#pragma once
// The fonts the engine draws text with (DejaVu Sans, regular and bold), opened through SDL2_ttf at
// any pixel size. The candidate file paths can be replaced; a missing font is reported by a
// std::runtime_error that names every path tried. Each size reads its file as glyphs are needed
// (FreeType streams it, so no copy of the file stays in memory); at most kMaxOpenSizes sizes, and
// so files, are open at once, the least recently asked for closed first (text follows the window's
// scale, so every window size brings sizes of its own).

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

struct FontPaths {
    std::vector<std::string> regular; // first readable font wins
    std::vector<std::string> bold;    // optional; without one, bold is synthesised from regular
    static FontPaths Defaults();
};

class FontLibrary {
public:
    static constexpr std::size_t kMaxOpenSizes = 16;

    explicit FontLibrary(const FontPaths& paths = FontPaths::Defaults());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font at this pixel size (sizes below 1 become 1); owned by the library and valid until
    // the next Get of a size not open yet.
    TTF_Font* Get(int pixelSize, bool bold);
    const std::string& RegularPath() const { return m_regularPath; }
    const std::string& BoldPath() const { return m_boldPath; } // empty when bold is synthesised
    std::size_t OpenSizes() const { return m_fonts.size(); }

private:
    struct Open {
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };

    std::string m_regularPath;
    std::string m_boldPath;
    std::map<std::pair<int, bool>, Open> m_fonts;
    std::uint64_t m_uses = 0;
};

} // namespace Engine
