#pragma once
// The fonts the engine draws text with (DejaVu Sans, regular and bold), opened through SDL2_ttf at
// any pixel size. The candidate file paths can be replaced; a missing font is reported by a
// std::runtime_error that names every path tried.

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
    explicit FontLibrary(const FontPaths& paths = FontPaths::Defaults());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font at this pixel size (sizes below 1 become 1); owned by the library.
    TTF_Font* Get(int pixelSize, bool bold);
    const std::string& RegularPath() const { return m_regularPath; }
    const std::string& BoldPath() const { return m_boldPath; } // empty when bold is synthesised

private:
    std::string m_regularPath;
    std::string m_boldPath;
    std::map<std::pair<int, bool>, TTF_Font*> m_fonts;
};

} // namespace Engine
