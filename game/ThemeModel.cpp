/*
 * Builds a template for a T-shaped piece in a theme's colours. The theme is read and the four
 * block meshes are made once, up front; the template's function then only creates objects and
 * hands them those meshes, so copies of the model share them.
 */
#include "game/ThemeModel.h"

#include "economy/ThemeCatalog.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"

namespace Tolvane {

namespace {

constexpr float kBlock = 1.1f;
// Leans the piece toward the camera so its top faces show as it turns.
constexpr Engine::Vec3 kTilt{-22.0f, 0.0f, 0.0f};

float Bevel(CellShape shape) {
    switch (shape) {
    case CellShape::SQUARE:
        return 0.05f * kBlock;
    case CellShape::ROUNDED:
        return 0.16f * kBlock;
    case CellShape::CIRCLE:
        return 0.3f * kBlock;
    }
    return 0.1f;
}

} // namespace

Engine::TemplateRef MakeThemeModel(const VirtualItem& theme) {
    const std::optional<BoardTheme> look = ReadTheme(theme);
    if (!look)
        return nullptr;
    std::vector<Engine::MeshPtr> blocks;
    // A theme without piece colours falls back to its cell colour, which also keeps the modulo
    // below from dividing by zero.
    const std::vector<Engine::Rgba> colors =
        look->blockColors.empty() ? std::vector<Engine::Rgba>{look->cell} : look->blockColors;
    const float bevel = Bevel(look->cellShape);
    // Colours repeat when there are fewer than four: with three, the fourth block, the one on top
    // of the T, takes the first colour again.
    for (std::size_t i = 0; i < 4; ++i)
        blocks.push_back(Engine::MeshBuilders::BevelledBox(Engine::Vec3(kBlock * 0.96f), bevel,
                                                           colors[i % colors.size()]));
    return Engine::MakeTemplate("ThemeModel-" + theme.assetName, [blocks](Engine::SceneObject& root) {
        Engine::Runtime& rt = Engine::Runtime::Current();
        Engine::SceneObject* piece = rt.CreateObject("Piece", &root);
        // The tilt sits on this child, so turning the root does not overwrite it.
        piece->GetTransform().SetLocalEulerAngles(kTilt);
        // A T: three along the bottom, one on top of the middle, centred on the root.
        const Engine::Vec2 cells[] = {{-1.0f, -0.25f}, {0.0f, -0.25f}, {1.0f, -0.25f}, {0.0f, 0.75f}};
        for (std::size_t i = 0; i < std::size(cells); ++i) {
            Engine::SceneObject* block = rt.CreateObject("Block", piece);
            block->GetTransform().SetLocalPosition({cells[i].x * kBlock, cells[i].y * kBlock, 0.0f});
            block->AddComponent<Engine::MeshRenderer>()->SetMesh(blocks[i]);
        }
    });
}

} // namespace Tolvane
