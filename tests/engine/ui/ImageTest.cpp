#include "UIScene.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace Engine;
using namespace Engine::UI;
using TestSupport::UIScene;

namespace {

class ImageGeometry : public UIScene {
protected:
    // Sum of the drawn triangles' areas in screen pixels.
    float DrawnArea() const {
        float area = 0.0f;
        const auto& v = drawList.Vertices();
        const auto& idx = drawList.Indices();
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            const Vec2 a = v[static_cast<std::size_t>(idx[i])].position;
            const Vec2 b = v[static_cast<std::size_t>(idx[i + 1])].position;
            const Vec2 c = v[static_cast<std::size_t>(idx[i + 2])].position;
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }
    Rect DrawnBounds() const {
        Vec2 lo{1e9f}, hi{-1e9f};
        for (const UIVertex& v : drawList.Vertices()) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    static SpritePtr Square(int size) {
        auto tex = std::make_shared<Texture2D>(size, size);
        tex->Fill(Colors::White);
        tex->Apply();
        return Sprite::Create(tex);
    }
};

// A 400 x 400 unit image (200 x 200 pixels) centred on the screen: its box is (170, 380)..(370, 580).
struct RadialCase {
    float amount;
    int origin; // 0 bottom, 1 right, 2 top, 3 left
    bool clockwise;
    Rect bounds; // screen pixels, top-left origin
};

class RadialFill : public ImageGeometry, public ::testing::WithParamInterface<RadialCase> {};

// The sweep covers exactly its share of the square at multiples of an eighth of a turn, on the right side.
TEST_P(RadialFill, SweepsFromTheOrigin) {
    const RadialCase c = GetParam();
    Image* img = AddImage("Dial", {0, 0}, {400, 400});
    img->SetType(ImageType::Filled);
    img->SetFillMethod(FillMethod::Radial360);
    img->SetFillOrigin(c.origin);
    img->SetFillClockwise(c.clockwise);
    img->SetFillAmount(c.amount);
    Frame();
    EXPECT_NEAR(DrawnArea(), 40000.0f * c.amount, 1.0f);
    const Rect b = DrawnBounds();
    EXPECT_NEAR(b.x, c.bounds.x, 0.01f);
    EXPECT_NEAR(b.y, c.bounds.y, 0.01f);
    EXPECT_NEAR(b.width, c.bounds.width, 0.01f);
    EXPECT_NEAR(b.height, c.bounds.height, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Sweeps, RadialFill,
    ::testing::Values(RadialCase{0.25f, 2, true, {270, 380, 100, 100}}, // top, clockwise: upper right quarter
                      RadialCase{0.25f, 2, false, {170, 380, 100, 100}}, // top, counter-clockwise: upper left
                      RadialCase{0.125f, 2, true, {270, 380, 100, 100}}, // an eighth: to the top-right corner
                      RadialCase{0.5f, 0, true, {170, 380, 100, 200}},   // bottom, clockwise: the left half
                      RadialCase{0.75f, 1, true, {170, 380, 200, 200}},  // right, clockwise: three quarters
                      RadialCase{1.0f, 0, true, {170, 380, 200, 200}})); // the whole square

TEST_F(ImageGeometry, HorizontalAndVerticalFillCutTheQuadAndItsTexture) {
    Image* img = AddImage("Bar", {0, 0}, {400, 100});
    img->SetSprite(Square(8));
    img->SetType(ImageType::Filled);
    img->SetFillAmount(0.3f);
    Frame();
    Rect b = DrawnBounds();
    EXPECT_NEAR(b.x, 170, 1e-3f);
    EXPECT_NEAR(b.width, 60, 1e-3f);
    float maxU = 0.0f;
    for (const UIVertex& v : drawList.Vertices())
        maxU = std::max(maxU, v.uv.x);
    EXPECT_NEAR(maxU, 0.3f, 1e-5f);

    img->SetFillOrigin(1); // from the right
    Frame();
    b = DrawnBounds();
    EXPECT_NEAR(b.x + b.width, 370, 1e-3f);
    EXPECT_NEAR(b.width, 60, 1e-3f);

    img->SetFillMethod(FillMethod::Vertical);
    img->SetFillOrigin(0); // from the bottom: screen y grows downward
    Frame();
    b = DrawnBounds();
    EXPECT_NEAR(b.y + b.height, 505, 1e-3f);
    EXPECT_NEAR(b.height, 15, 1e-3f);

    img->SetFillAmount(0.0f);
    Frame();
    EXPECT_TRUE(drawList.Empty());
    img->SetFillAmount(7.0f);
    EXPECT_EQ(img->FillAmount(), 1.0f);
}

TEST_F(ImageGeometry, NineSliceKeepsBordersAndShrinksThemWhenTooSmall) {
    Image* img = AddImage("Panel", {0, 0}, {200, 100});
    img->SetSprite(Square(30));
    img->SetType(ImageType::Sliced);
    img->SetBorder({10, 10, 10, 10});
    Frame();
    EXPECT_EQ(drawList.Indices().size(), 9u * 6u);
    std::set<float> xs, us;
    for (const UIVertex& v : drawList.Vertices()) {
        xs.insert(v.position.x);
        us.insert(std::round(v.uv.x * 1000.0f) / 1000.0f);
    }
    // Borders of 10 units are 5 pixels at this screen's scale; the middle stretches.
    EXPECT_EQ(xs, (std::set<float>{220, 225, 315, 320}));
    EXPECT_EQ(us, (std::set<float>{0.0f, 0.333f, 0.667f, 1.0f})); // borders are a third of the sprite
    EXPECT_NEAR(DrawnArea(), 100 * 50, 1e-2f);

    img->SetFillCenter(false);
    Frame();
    EXPECT_EQ(drawList.Indices().size(), 8u * 6u);

    // Borders wider than the rectangle shrink together: only the four corners remain, covering it.
    RectTransform::Of(*img->GetSceneObject()).SetSizeDelta({15, 15});
    img->SetFillCenter(true);
    Frame();
    EXPECT_EQ(drawList.Indices().size(), 4u * 6u);
    EXPECT_NEAR(DrawnArea(), 7.5f * 7.5f, 1e-3f);
}

} // namespace
