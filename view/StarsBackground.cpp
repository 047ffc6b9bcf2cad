/*
 * Builds a twinkling star field as one texture plus, per frame, a list of the pixels that change.
 * Both public generators run generate, which places the stars once, then for each frame paints
 * them, optionally writes a PNG, records the twinkling pixels and steps the brightness. Afterwards
 * LateUpdate asks the SpriteAnimation for its frame and ShowFrame patches the shared texture to
 * match.
 */
#include "view/StarsBackground.h"

#include "animation/SpriteAnimation.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Tolvane {

std::string StarsBackground::FramePath(int index) {
    return "Source Assets/bg-" + std::to_string(index) + ".png";
}

bool StarsBackground::GenerateSprites() {
    return generate(true);
}

void StarsBackground::GenerateSpritesInMemory() {
    // The result can be dropped, since generate returns false only on the file-writing path.
    generate(false);
}

bool StarsBackground::generate(bool writeFiles) {
    std::vector<Star> stars = GenerateStars();
    std::vector<Engine::SpritePtr> frames;
    m_texture.reset();
    m_frames.clear();
    // The kept texture is painted as frame 0, so index 0 counts as already shown and ShowFrame
    // skips it until another frame has been up.
    m_shownFrame = 0;
    Engine::SpritePtr sprite;
    for (int i = 0; i < numberOfSprites; ++i) {
        std::shared_ptr<Engine::Texture2D> texture = generateTexture(stars);
        if (writeFiles) {
            const std::string path = FramePath(i);
            const std::vector<std::uint8_t> png = texture->EncodeToPNG();
            if (png.empty()) {
                Engine::Log::Error("Could not encode " + path + " as PNG", this);
                return false;
            }
            // Logs the system's reason itself.
            if (!Engine::Application::WriteAllBytes(path, png))
                return false;
        }
        // Only twinkling stars differ between frames: keep their pixels (as this frame painted them,
        // later stars on top) and the first frame's texture.
        std::vector<Engine::Texture2D::PixelWrite>& writes = m_frames.emplace_back();
        // Each frame's list covers the same pixels, since star positions and twinkle flags stay
        // fixed after placement, so patching one list over another leaves nothing behind. Pluses
        // may overlap, but colours are read back from the finished texture, so repeated entries
        // agree.
        for (const Star& star : stars)
            if (star.twinkle)
                for (const Engine::Int2 d : {Engine::Int2{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    writes.push_back(
                        {star.x + d.x, star.y + d.y, texture->GetPixel(star.x + d.x, star.y + d.y)});
        // Stepped after painting and recording, so frame 0 shows the stars at their starting
        // brightness.
        animateStars(stars);
        if (!m_texture) {
            m_texture = texture;
            sprite = Engine::Sprite::Create(texture, {}, {0.5f, 0.5f}, kPixelsPerUnit);
            sprite->SetName("bg");
        }
        frames.push_back(sprite);
    }
    if (auto* animation = GetComponent<SpriteAnimation>())
        animation->sprites = frames;
    if (auto* renderer = GetComponent<Engine::SpriteRenderer>(); renderer && !frames.empty())
        renderer->SetSprite(frames.front());
    return true;
}

void StarsBackground::ShowFrame(int index) {
    if (!m_texture || index == m_shownFrame || index < 0 || index >= static_cast<int>(m_frames.size()))
        return;
    m_texture->WriteAndApply(m_frames[static_cast<std::size_t>(index)]);
    m_shownFrame = index;
}

void StarsBackground::LateUpdate() {
    if (const auto* animation = GetComponent<SpriteAnimation>())
        ShowFrame(animation->Frame());
}

std::vector<StarsBackground::Star> StarsBackground::GenerateStars() {
    std::vector<Star> stars;
    // A negative count cast to size_t would ask for a huge reservation; with zero or less the list
    // stays empty.
    stars.reserve(numberOfStars > 0 ? static_cast<std::size_t>(numberOfStars) : 0u);
    for (int i = 0; i < numberOfStars; ++i) {
        Star star;
        star.x = Engine::Random::Range(0, kTextureSize);
        star.y = Engine::Random::Range(0, kTextureSize);
        star.direction = 1.0f;
        // The draw gives 0 to 9, so 6 to 9 twinkle, about four stars in ten. Reordering the draws
        // in this loop would change the picture a seed produces.
        star.twinkle = Engine::Random::Range(0, 10) > 5;
        const float v = Engine::Random::Value();
        star.color = {v, v, v, 1.0f};
        stars.push_back(star);
    }
    return stars;
}

std::shared_ptr<Engine::Texture2D> StarsBackground::generateTexture(const std::vector<Star>& stars) {
    auto texture =
        std::make_shared<Engine::Texture2D>(kTextureSize, kTextureSize, Engine::TextureFormat::RGB24);
    texture->Fill(Engine::Colors::Black);
    for (const Star& star : stars) {
        texture->SetPixel(star.x, star.y, star.color);
        if (star.twinkle) {
            // Arms of the plus that fall off the border are skipped (SetPixel ignores them); they do
            // not wrap round to the other side.
            texture->SetPixel(star.x + 1, star.y, star.color);
            texture->SetPixel(star.x - 1, star.y, star.color);
            texture->SetPixel(star.x, star.y + 1, star.color);
            texture->SetPixel(star.x, star.y - 1, star.color);
        }
    }
    texture->Apply();
    return texture;
}

void StarsBackground::animateStars(std::vector<Star>& stars) {
    for (Star& star : stars) {
        if (!star.twinkle)
            continue;
        float b = star.color.r + star.direction * 0.1f;
        // Brightness bounces between 0 and 1: 0.95 going up would reach 1.05, is held at 1, and
        // the next step gives 0.9.
        if (b >= 1.0f) {
            star.direction = -1.0f;
            b = 1.0f;
        } else if (b <= 0.0f) {
            star.direction = 1.0f;
            b = 0.0f;
        }
        star.color = {b, b, b, 1.0f};
    }
}

} // namespace Tolvane
