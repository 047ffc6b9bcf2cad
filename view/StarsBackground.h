#pragma once
// StarsBackground: makes star-field pictures procedurally (random grey stars on black, some of them
// twinkling) as a short run of frames for the SpriteAnimation on its object. The stars come from the
// engine's seedable generator, so a seed always gives the same frames.
// The game makes them in memory (GenerateSpritesInMemory); only the asset tool calls GenerateSprites,
// which also writes every frame as a PNG file under "Source Assets/" in the working directory.
// The frames share one texture (each is 3 MB): every entry of the animation's list is the same
// sprite, and the pixels of the twinkling stars are rewritten to the frame the animation shows.

#include "engine/core/Component.h"
#include "engine/core/Types.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>
#include <vector>

namespace Tolvane {

class StarsBackground : public Engine::Component {
public:
    class Star {
    public:
        int x = 0; // pixel position, 0 .. 1023
        int y = 0;
        bool twinkle = false;   // twinkles and is drawn as a plus of five pixels
        float direction = 1.0f; // +1 while brightening, -1 while dimming
        Engine::Rgba color{0.0f, 0.0f, 0.0f, 1.0f};
    };

    static constexpr int kTextureSize = 1024;
    static constexpr float kPixelsPerUnit = 10.0f;

    // Stars per picture.
    int numberOfStars = 0;
    // Frames to generate; at least 1.
    int numberOfSprites = 1;

    // Generates the frames, writes frame i to FramePath(i) through Application::WriteAllBytes (which
    // replaces any file there in one piece), then hands the frames to the SpriteAnimation and shows the
    // first. A failed write is logged with the system's reason and returns false: the files written
    // before it stay, nothing is handed over. The folder is not created.
    bool GenerateSprites();
    // The same frames, without touching any file.
    void GenerateSpritesInMemory();

    // "Source Assets/bg-<index>.png", relative to the working directory.
    static std::string FramePath(int index);

    // Puts frame `index`'s pixels into the shared texture (out-of-range indices are ignored).
    void ShowFrame(int index);
    // Follows the SpriteAnimation's frame.
    void LateUpdate() override;

private:
    friend struct StarsBackgroundAccess; // the tests reach the generation steps

    bool generate(bool writeFiles);
    std::vector<Star> GenerateStars();
    static std::shared_ptr<Engine::Texture2D> generateTexture(const std::vector<Star>& stars);
    void animateStars(std::vector<Star>& stars);

    std::shared_ptr<Engine::Texture2D> m_texture;
    std::vector<std::vector<Engine::Texture2D::PixelWrite>> m_frames; // the twinkling pixels of each
    int m_shownFrame = 0;
};

} // namespace Tolvane
