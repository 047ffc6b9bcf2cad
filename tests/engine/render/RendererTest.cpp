/*
 * Draws small scenes into a 540 x 960 target and checks the resulting pixels, draw statistics,
 * saved screenshots and window events. The tests share the camera, runtime, renderer and target of
 * their fixture: a test builds objects, calls Frame to run and draw one frame, then reads pixels
 * back, so a change shows only after the next Frame. At takes screen pixels with row 0 at the top,
 * while AtWorld takes world units with y going up. The camera shows 9 x 16 units, which makes 60
 * pixels per unit. The text tests add a TextRenderer and count ink samples instead of checking
 * single pixels.
 */
#include "RenderScene.h"

#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextRenderer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Engine;
using TestSupport::Near;
using TestSupport::SolidTexture;

namespace {

class RendererTest : public TestSupport::RenderScene {};

TEST_F(RendererTest, ClearsToTheCameraColour) {
    camera->SetBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f});
    Frame();
    // The two opposite corners show that the clear reaches the whole target, not just a part of
    // it.
    EXPECT_TRUE(Near(At(0, 0), Colors::Blue));
    EXPECT_TRUE(Near(At(539, 959), Colors::Blue));
}

TEST_F(RendererTest, SpriteCoversItsWorldRectangle) {
    // 4 x 4 texels at 4 per unit: a 1 x 1 unit square centred on (2, 3), i.e. pixels 90..149, 750..809.
    AddSprite("s", SolidTexture(Colors::Red), {2.0f, 3.0f});
    Frame();
    EXPECT_TRUE(Near(At(90, 750), Colors::Red));
    EXPECT_TRUE(Near(At(149, 809), Colors::Red));
    EXPECT_TRUE(Near(At(89, 780), Colors::Black));
    EXPECT_TRUE(Near(At(150, 780), Colors::Black));
    EXPECT_TRUE(Near(At(120, 749), Colors::Black));
    EXPECT_TRUE(Near(At(120, 810), Colors::Black));
}

TEST_F(RendererTest, HigherSortingOrderDrawsOnTopWhateverTheHierarchy) {
    // The front sprite is created first, so hierarchy order alone would put it underneath; only
    // its sorting order of 1 can bring it on top. The squares are one unit wide: front spans x 4.0
    // - 0.5 to 4.5 and back spans 4.0 to 5.0, so 4.25 lies in both and 4.85 in back alone.
    AddSprite("front", SolidTexture(Colors::Red), {4.0f, 8.0f}, 1);
    AddSprite("back", SolidTexture(Colors::Blue), {4.5f, 8.0f}, 0);
    Frame();
    EXPECT_TRUE(Near(AtWorld(4.25f, 8.0f), Colors::Red));  // overlap
    EXPECT_TRUE(Near(AtWorld(4.85f, 8.0f), Colors::Blue)); // only the back one
}

TEST_F(RendererTest, EqualSortingOrderFollowsHierarchyOrder) {
    SpriteRenderer* first = AddSprite("first", SolidTexture(Colors::Red), {4.0f, 8.0f});
    AddSprite("second", SolidTexture(Colors::Blue), {4.5f, 8.0f});
    Frame();
    EXPECT_TRUE(Near(AtWorld(4.25f, 8.0f), Colors::Blue));
    // With equal sorting orders the later sibling is drawn later, so moving the first sprite to
    // the end swaps which colour wins at the overlap.
    first->GetTransform().SetAsLastSibling();
    Frame();
    EXPECT_TRUE(Near(AtWorld(4.25f, 8.0f), Colors::Red));
}

TEST_F(RendererTest, TintAlphaBlendsOverWhatIsBehind) {
    camera->SetBackgroundColor(Colors::Blue);
    SpriteRenderer* s = AddSprite("s", SolidTexture(Colors::White), {4.5f, 8.0f});
    s->SetColor({1.0f, 0.0f, 0.0f, 0.5f});
    Frame();
    // Half of the red tint plus half of the blue behind it gives 0.5 red and 0.5 blue.
    EXPECT_TRUE(Near(AtWorld(4.5f, 8.0f), {0.5f, 0.0f, 0.5f, 1.0f}, 3.0f));
    s->SetColor({0.0f, 1.0f, 0.0f, 1.0f}); // the tint multiplies the texture
    Frame();
    EXPECT_TRUE(Near(AtWorld(4.5f, 8.0f), Colors::Green));
}

TEST_F(RendererTest, RotationAndScaleFollowTheTransform) {
    SpriteRenderer* s = AddSprite("s", SolidTexture(Colors::Red), {4.5f, 8.0f});
    // The square has a half side of 0.5, so turned by 45 degrees its corners lie about 0.707 from
    // the centre along the axes. A point is inside when |dx| + |dy| is below 0.707: 0.65 + 0 is,
    // 0.45 + 0.45 = 0.9 is not.
    s->GetTransform().SetEulerAngles({0.0f, 0.0f, 45.0f});
    Frame();
    // Corner of the unrotated square: outside the diamond. A point 0.65 along the axis: inside.
    EXPECT_TRUE(Near(AtWorld(4.5f + 0.45f, 8.0f + 0.45f), Colors::Black));
    EXPECT_TRUE(Near(AtWorld(4.5f + 0.65f, 8.0f), Colors::Red));
    // The rotation is undone first so that the scale stretches along the world x axis. The sprite
    // then spans x 3.0 to 6.0 but still only y 7.5 to 8.5, which puts 5.9 inside and 8.6 outside.
    s->GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    s->GetTransform().SetLocalScale({3.0f, 1.0f, 1.0f});
    Frame();
    EXPECT_TRUE(Near(AtWorld(5.9f, 8.0f), Colors::Red));
    EXPECT_TRUE(Near(AtWorld(4.5f, 8.6f), Colors::Black));
}

TEST_F(RendererTest, FlipMirrorsTheTexture) {
    auto t = std::make_shared<Texture2D>(2, 1);
    // Point filtering keeps the border between the two texels hard, so a sample gives one pure
    // colour and not a mix of red and green.
    t->SetFilter(FilterMode::Point);
    t->SetPixel(0, 0, Colors::Red);
    t->SetPixel(1, 0, Colors::Green);
    t->Apply();
    // At one texel per unit the sprite spans x 3.5 to 5.5, and the samples at 4.0 and 5.0 fall on
    // the centres of its two texels.
    SpriteRenderer* s = AddSprite("s", t, {4.5f, 8.0f}, 0, 1.0f); // 2 x 1 units
    Frame();
    EXPECT_TRUE(Near(AtWorld(4.0f, 8.0f), Colors::Red));
    EXPECT_TRUE(Near(AtWorld(5.0f, 8.0f), Colors::Green));
    s->SetFlipX(true);
    Frame();
    EXPECT_TRUE(Near(AtWorld(4.0f, 8.0f), Colors::Green));
    EXPECT_TRUE(Near(AtWorld(5.0f, 8.0f), Colors::Red));
}

TEST_F(RendererTest, SpriteRectAndPivotPickThePartAndPlaceIt) {
    // 4 x 2 texture: bottom row red, top row blue. The sprite is the top-right 2 x 1 texels,
    // pivot at its lower-left corner.
    auto t = std::make_shared<Texture2D>(4, 2);
    t->SetFilter(FilterMode::Point);
    for (int x = 0; x < 4; ++x) {
        t->SetPixel(x, 0, Colors::Red);
        t->SetPixel(x, 1, Colors::Blue);
    }
    t->Apply();
    SceneObject* o = rt.CreateObject("s");
    o->GetTransform().SetPosition({2.0f, 2.0f, 0.0f});
    auto* r = o->AddComponent<SpriteRenderer>();
    // The rectangle is x, y, width and height in texels with y counted from the bottom row, so row
    // 1 is the blue one. With the pivot at the lower-left corner the sprite starts at the object's
    // position (2, 2) and covers x 2 to 4 and y 2 to 3, hence the centre (3, 2.5). Any red on
    // screen would mean the wrong row was picked.
    r->SetSprite(Sprite::Create(t, {2, 1, 2, 1}, {0.0f, 0.0f}, 1.0f));
    EXPECT_EQ(r->GetSprite()->Bounds().size, Vec2(2.0f, 1.0f));
    EXPECT_EQ(r->Bounds().center, Vec2(3.0f, 2.5f));
    Frame();
    EXPECT_TRUE(Near(AtWorld(2.1f, 2.1f), Colors::Blue));
    EXPECT_TRUE(Near(AtWorld(3.9f, 2.9f), Colors::Blue));
    // Just left of the pivot: a centred pivot would have covered this point.
    EXPECT_TRUE(Near(AtWorld(1.9f, 2.5f), Colors::Black));
}

TEST_F(RendererTest, InactiveAndDisabledRenderersAreNotDrawn) {
    SpriteRenderer* a = AddSprite("a", SolidTexture(Colors::Red), {2.0f, 2.0f});
    SpriteRenderer* b = AddSprite("b", SolidTexture(Colors::Red), {6.0f, 2.0f});
    // Two separate switches are tried: one sprite has its component disabled, the other has its
    // whole object made inactive.
    a->SetEnabled(false);
    b->GetSceneObject()->SetActive(false);
    Frame();
    EXPECT_TRUE(Near(AtWorld(2.0f, 2.0f), Colors::Black));
    EXPECT_TRUE(Near(AtWorld(6.0f, 2.0f), Colors::Black));
    // Black pixels alone could also come from a sprite drawn invisibly; the count shows that
    // neither one entered the frame.
    EXPECT_EQ(renderer.LastFrameStats().renderables, 0);
}

TEST_F(RendererTest, TexturePixelWritesShowAfterApply) {
    auto t = SolidTexture(Colors::Red);
    AddSprite("s", t, {4.5f, 8.0f});
    Frame();
    // Fill changes the texture's pixels but not what is drawn; they reach the screen once Apply
    // has been called and a frame drawn.
    t->Fill(Colors::Green);
    Frame();
    EXPECT_TRUE(Near(AtWorld(4.5f, 8.0f), Colors::Red)); // not applied yet
    t->Apply();
    Frame();
    EXPECT_TRUE(Near(AtWorld(4.5f, 8.0f), Colors::Green));
}

TEST_F(RendererTest, SameTextureSpritesShareOneDrawCall) {
    auto t = SolidTexture(Colors::Red);
    for (int i = 0; i < 5; ++i)
        AddSprite("s", t, {1.0f + i, 3.0f});
    // The higher sorting order places this sprite after the five others, so it cannot split their
    // batch.
    AddSprite("other", SolidTexture(Colors::Blue), {1.0f, 6.0f}, 1);
    Frame();
    // One call for the five sprites with the shared texture and one for the other. Six quads of
    // two triangles make 12.
    EXPECT_EQ(renderer.LastFrameStats().drawCalls, 2);
    EXPECT_EQ(renderer.LastFrameStats().triangles, 12);
}

TEST_F(RendererTest, OverlayDrawsOverTheWorldOnceAndIsCleared) {
    AddSprite("s", SolidTexture(Colors::Red), {4.5f, 8.0f});
    auto white = SolidTexture(Colors::White);
    // Overlay quads are given as position and size in screen pixels from the top left. This one
    // covers 250 to 269 by 470 to 489, inside the sprite's 240 to 299 by 450 to 509, so the same
    // pixel tells overlay and world apart. The list is given a raw pointer, and the local shared
    // pointer keeps the texture alive until the frame is drawn.
    renderer.OverlayDrawList().AddQuad(white.get(), {250, 470}, {20, 20}, {0, 0}, {1, 1}, Colors::Green);
    renderer.OverlayDrawList().AddQuad(nullptr, {0, 0}, {10, 10}, {0, 0}, {1, 1}, Colors::Blue);
    Frame();
    EXPECT_TRUE(Near(At(260, 480), Colors::Green));
    EXPECT_TRUE(Near(At(5, 5), Colors::Blue)); // plain coloured triangles without a texture
    EXPECT_TRUE(renderer.OverlayDrawList().Empty());
    // Nothing is added before this second frame, so the red sprite shows again where the green
    // quad was. Code that wants a lasting overlay has to add it again for each frame.
    Frame();
    EXPECT_TRUE(Near(At(260, 480), Colors::Red));
}

TEST_F(RendererTest, OverlayClipRectCutsTriangles) {
    DrawList& ui = renderer.OverlayDrawList();
    // The arguments are position and size, so the clip keeps pixels 100 to 149 of a quad that
    // would otherwise fill the screen. The far edge is exclusive: 150 is already outside.
    ui.PushClipRect({100, 100}, {50, 50});
    ui.AddQuad(nullptr, {0, 0}, {540, 960}, {0, 0}, {1, 1}, Colors::Green);
    ui.PopClipRect();
    Frame();
    EXPECT_TRUE(Near(At(120, 120), Colors::Green));
    EXPECT_TRUE(Near(At(99, 120), Colors::Black));
    EXPECT_TRUE(Near(At(150, 120), Colors::Black));
}

TEST_F(RendererTest, HeadlessScreenshotHoldsTheExactFrame) {
    // These channels fall on whole 8-bit steps (0.2 x 255 = 51, 0.4 x 255 = 102, 0.6 x 255 = 153),
    // so the colours read back from the PNG can be compared exactly, without a tolerance.
    camera->SetBackgroundColor({0.2f, 0.4f, 0.6f, 1.0f});
    AddSprite("s", SolidTexture(Colors::Red), {2.0f, 3.0f});
    Frame();
    const auto path = std::filesystem::temp_directory_path() / "tolvane_render_screenshot_test.png";
    ASSERT_TRUE(renderer.SaveScreenshot(path.string()));
    // Binary mode matters because a text stream may translate line endings on some platforms and
    // so corrupt the PNG bytes.
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the compiler would
    // read this line as the declaration of a function named bytes.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    auto shot = Texture2D::FromPNG(bytes);
    // The decoded image is asserted before use, since the pixel reads below would otherwise go
    // through a null pointer.
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->Width(), 540);
    ASSERT_EQ(shot->Height(), 960);
    // Texture rows count from the bottom: screen row y is texture row 959 - y.
    EXPECT_EQ(shot->GetPixel(90, 959 - 750), Colors::Red);
    EXPECT_EQ(shot->GetPixel(149, 959 - 809), Colors::Red);
    EXPECT_EQ(shot->GetPixel(89, 959 - 780), Rgba(51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 1.0f));
    EXPECT_EQ(shot->GetPixel(0, 0), Rgba(51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 1.0f));
}

TEST_F(RendererTest, ScreenshotToABadPathIsAnError) {
    Frame();
    // The capture starts after the frame, so the count below covers messages from the save attempt
    // and none from drawing.
    LogCapture capture;
    EXPECT_FALSE(renderer.SaveScreenshot("/nonexistent-dir/x/shot.png"));
    // An assertion, because the next line indexes the first message and must not run on an empty
    // list.
    ASSERT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(capture.Texts(LogLevel::Error)[0].find("/nonexistent-dir/x/shot.png"), std::string::npos);
}

TEST_F(RendererTest, MaterialOffsetScrollsARepeatingTexture) {
    auto t = std::make_shared<Texture2D>(2, 1);
    t->SetFilter(FilterMode::Point);
    // Repeat is what lets the offset and scale below push texture coordinates past 1; they wrap
    // round to the start of the texture.
    t->SetWrap(WrapMode::Repeat);
    t->SetPixel(0, 0, Colors::Red);
    t->SetPixel(1, 0, Colors::Green);
    t->Apply();
    auto material = std::make_shared<Material>(t);
    SceneObject* o = rt.CreateObject("quad");
    o->GetTransform().SetPosition({4.5f, 8.0f, 0.0f});
    auto* mesh = o->AddComponent<MeshRenderer>();
    // Centred on x 4.5, the quad spans 2.5 to 6.5, so each of the two texels covers two units: red
    // up to 4.5, then green.
    mesh->SetSize({4.0f, 2.0f});
    mesh->SetSharedMaterial(material);
    Frame();
    EXPECT_TRUE(Near(AtWorld(3.0f, 8.0f), Colors::Red));
    EXPECT_TRUE(Near(AtWorld(6.0f, 8.0f), Colors::Green));
    // Half a texture is one texel here, so the colours trade places. At x 3.0 the coordinate is
    // 0.5 / 4 = 0.125, plus 0.5 gives 0.625, which is green. At x 6.0 it is 0.875 + 0.5 = 1.375,
    // which wraps to 0.375, red.
    material->SetMainTextureOffset({0.5f, 0.0f});
    Frame();
    EXPECT_TRUE(Near(AtWorld(3.0f, 8.0f), Colors::Green));
    EXPECT_TRUE(Near(AtWorld(6.0f, 8.0f), Colors::Red));
    // The offset is cleared first so that the scale is tested alone. At x 4.75 the coordinate is
    // 0.5625 x 2 = 1.125, which wraps to 0.125 and is red again.
    material->SetMainTextureOffset({0.0f, 0.0f});
    material->SetMainTextureScale({2.0f, 1.0f}); // red, green, red, green across the quad
    Frame();
    EXPECT_TRUE(Near(AtWorld(2.75f, 8.0f), Colors::Red));
    EXPECT_TRUE(Near(AtWorld(3.75f, 8.0f), Colors::Green));
    EXPECT_TRUE(Near(AtWorld(4.75f, 8.0f), Colors::Red));
    EXPECT_TRUE(Near(AtWorld(5.75f, 8.0f), Colors::Green));
}

TEST_F(RendererTest, SharedMaterialChangesEveryUserButOwnCopiesStayApart) {
    auto material = std::make_shared<Material>(SolidTexture(Colors::White));
    material->SetColor(Colors::Red);
    MeshRenderer* meshes[2];
    for (int i = 0; i < 2; ++i) {
        SceneObject* o = rt.CreateObject("quad");
        o->GetTransform().SetPosition({2.0f + 4.0f * i, 8.0f, 0.0f});
        meshes[i] = o->AddComponent<MeshRenderer>();
        meshes[i]->SetSharedMaterial(material);
    }
    // The colour changes after both meshes have been given the material, and both must follow,
    // because they refer to the same object.
    material->SetColor(Colors::Blue);
    Frame();
    EXPECT_TRUE(Near(AtWorld(2.0f, 8.0f), Colors::Blue));
    EXPECT_TRUE(Near(AtWorld(6.0f, 8.0f), Colors::Blue));
    // GetMaterial gives this mesh a material of its own, so the green stays with it; the other
    // mesh and the shared material remain blue. To change all users at once, edit the shared
    // material instead.
    meshes[1]->GetMaterial().SetColor(Colors::Green);
    Frame();
    EXPECT_TRUE(Near(AtWorld(2.0f, 8.0f), Colors::Blue));
    EXPECT_TRUE(Near(AtWorld(6.0f, 8.0f), Colors::Green));
    EXPECT_EQ(material->Color(), Colors::Blue);
}

TEST_F(RendererTest, LineRendererDrawsAStripOfItsWidth) {
    SceneObject* o = rt.CreateObject("line");
    auto* line = o->AddComponent<LineRenderer>();
    const Vec3 points[3] = {{1, 4, 0}, {8, 4, 0}, {8, 12, 0}};
    line->SetPositions(points);
    // The width is split evenly to both sides of the path, so the first stretch covers y 3.75 to
    // 4.25: 4.2 is inside and 4.35 outside.
    line->SetWidth(0.5f);
    line->SetColor(Colors::Green);
    Frame();
    EXPECT_TRUE(Near(AtWorld(4.0f, 4.0f), Colors::Green));
    EXPECT_TRUE(Near(AtWorld(4.0f, 4.2f), Colors::Green));
    EXPECT_TRUE(Near(AtWorld(4.0f, 4.35f), Colors::Black));
    EXPECT_TRUE(Near(AtWorld(8.0f, 8.0f), Colors::Green));
    EXPECT_TRUE(Near(AtWorld(7.95f, 4.05f), Colors::Green)); // the joint is filled
    // This point lies inside the bend, away from both stretches, and shows that the path is drawn
    // as a strip and not filled as a shape.
    EXPECT_TRUE(Near(AtWorld(5.0f, 8.0f), Colors::Black));
    line->SetEnabled(false);
    Frame();
    EXPECT_TRUE(Near(AtWorld(4.0f, 4.0f), Colors::Black));
}

TEST_F(RendererTest, LocalSpaceLineFollowsItsObject) {
    SceneObject* o = rt.CreateObject("line");
    o->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    auto* line = o->AddComponent<LineRenderer>();
    line->SetUseWorldSpace(false);
    // The count has to be set before the points, because an index beyond it is ignored, as the
    // write to index 7 shows.
    line->SetPositionCount(2);
    line->SetPosition(0, {1, 0, 0});
    line->SetPosition(1, {8, 0, 0});
    line->SetPosition(7, {0, 0, 0}); // ignored
    line->SetColor(Colors::Red);
    Frame();
    // The points have y 0 in local space and the object stands at y 5, so the line appears at y 5.
    // Read as world positions, they would have drawn it at y 0.
    EXPECT_TRUE(Near(AtWorld(4.0f, 5.0f), Colors::Red));
    EXPECT_TRUE(Near(AtWorld(4.0f, 0.0f), Colors::Black));
}

class TextMeshTest : public TestSupport::RenderScene {
protected:
    // The text meshes of the scene render through this object, so its RenderCount tells how often
    // a label's texture was really made.
    TextRenderer text;

    // Counts pixels of the frame that are not the background, inside and outside a world box.
    std::pair<int, int> CountInk(Vec2 lo, Vec2 hi, bool (*pred)(const Rgba&)) {
        int inside = 0, outside = 0;
        // Steps of two in both directions read a quarter of the pixels to save time, so the counts
        // are samples and the limits in the tests are set for that.
        for (int y = 0; y < 960; y += 2)
            for (int x = 0; x < 540; x += 2) {
                const Rgba c = At(x, y);
                if (!pred(c))
                    continue;
                // Turns a pixel into world units at 60 pixels per unit and flips y, which counts
                // down on screen: pixel (120, 360) becomes (2, 10).
                const float wx = x / 60.0f, wy = (960 - y) / 60.0f;
                (wx >= lo.x && wx <= hi.x && wy >= lo.y && wy <= hi.y ? inside : outside)++;
            }
        return {inside, outside};
    }
};

TEST_F(TextMeshTest, DrawsInkInsideItsAnchoredBoxOnly) {
    SceneObject* o = rt.CreateObject("label");
    o->GetTransform().SetPosition({2.0f, 10.0f, 0.0f});
    auto* mesh = o->AddComponent<TextMesh>();
    mesh->SetText("HELLO");
    mesh->SetFontSize(40);
    mesh->SetCharacterSize(1.0f);
    mesh->SetAnchor(TextAnchor::LowerLeft);
    Frame();
    // The object is neither rotated nor scaled, so the local size can be added to its position to
    // get the box in world units. With the lower-left anchor the box grows up and to the right
    // from the object.
    const Vec2 size = mesh->LocalSize();
    EXPECT_GT(size.x, 2.0f);
    EXPECT_GT(size.y, 0.8f);
    const auto [inside, outside] =
        CountInk({2.0f, 10.0f}, Vec2(2.0f, 10.0f) + size, [](const Rgba& c) { return c.r > 0.5f; });
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);

    mesh->SetAnchor(TextAnchor::UpperRight); // the box now ends at the origin
    Frame();
    const auto [in2, out2] =
        CountInk(Vec2(2.0f, 10.0f) - size, {2.0f, 10.0f}, [](const Rgba& c) { return c.r > 0.5f; });
    EXPECT_GT(in2, 50);
    EXPECT_EQ(out2, 0);
}

TEST_F(TextMeshTest, ColourTagsBecomeColours) {
    SceneObject* o = rt.CreateObject("label");
    o->GetTransform().SetPosition({4.5f, 8.0f, 0.0f});
    auto* mesh = o->AddComponent<TextMesh>();
    mesh->SetText("<color=#00ff00>WWW</color>");
    mesh->SetFontSize(60);
    mesh->SetAnchor(TextAnchor::MiddleCenter);
    Frame();
    // The box covers the whole 9 x 16 view, so no sample can fall outside it and the second number
    // carries no information.
    const auto [green, strayGreen] =
        CountInk({0, 0}, {9, 16}, [](const Rgba& c) { return c.g > 0.5f && c.r < 0.2f && c.b < 0.2f; });
    // The green letters have no red in them, so a sample with strong red could only come from the
    // tag's own characters drawn as text.
    const auto [white, strayWhite] = CountInk({0, 0}, {9, 16}, [](const Rgba& c) { return c.r > 0.5f; });
    EXPECT_GT(green, 50);
    EXPECT_EQ(white, 0); // the mark-up is not drawn as text
    (void)strayGreen;
    (void)strayWhite;
}

TEST_F(TextMeshTest, UnchangedTextIsNotRenderedAgain) {
    auto* mesh = rt.CreateObject("label")->AddComponent<TextMesh>();
    mesh->GetTransform().SetPosition({1.0f, 8.0f, 0.0f});
    mesh->SetText("Score 10");
    Frame();
    // The second frame with nothing changed must use the texture made in the first one.
    Frame();
    EXPECT_EQ(text.RenderCount(), 1u);
    mesh->SetColor({1, 1, 1, 0.5f}); // alpha alone needs no new texture
    Frame();
    EXPECT_EQ(text.RenderCount(), 1u);
    mesh->SetText("Score 20");
    Frame();
    EXPECT_EQ(text.RenderCount(), 2u);
}

TEST_F(TextMeshTest, AFadeThroughItsColourTagIsNotRenderedAgain) {
    auto* mesh = rt.CreateObject("pickup")->AddComponent<TextMesh>();
    mesh->GetTransform().SetPosition({4.5f, 8.0f, 0.0f});
    mesh->SetFontSize(60);
    mesh->SetAnchor(TextAnchor::MiddleCenter);
    const auto brightRed = [](const Rgba& c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; };
    const auto dimRed = [](const Rgba& c) { return c.r > 0.3f && c.r < 0.7f && c.g < 0.1f && c.b < 0.1f; };
    mesh->AssignText("<color=#ff0000ff>+10</color>");
    Frame();
    const int opaque = CountInk({0, 0}, {9, 16}, brightRed).first;
    EXPECT_GT(opaque, 50);
    // Half transparent over black: half as bright, in the same colour, from the same texture.
    mesh->AssignText("<color=#ff000080>+10</color>");
    Frame();
    // Hex 80 is 128 / 255, about 0.5, so solid ink over black now has a red of about 0.5: too dark
    // for brightRed and in the middle of the range of dimRed.
    EXPECT_EQ(CountInk({0, 0}, {9, 16}, brightRed).first, 0);
    EXPECT_GT(CountInk({0, 0}, {9, 16}, dimRed).first, opaque / 2);
    EXPECT_EQ(text.RenderCount(), 1u);
    // Two colours are baked into the texture.
    mesh->AssignText("<color=#ff0000>+</color>10");
    Frame();
    EXPECT_EQ(text.RenderCount(), 2u);
}

TEST_F(RendererTest, MinimisedTargetSkipsDrawingAndRestoreResumes) {
    camera->SetBackgroundColor(Colors::Red);
    Frame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    // A queued event takes effect while the next frame runs, not at this call.
    target.QueueEvent(e);
    camera->SetBackgroundColor(Colors::Green);
    renderer.OverlayDrawList().AddQuad(nullptr, {0, 0}, {10, 10}, {0, 0}, {1, 1}, Colors::Blue);
    Frame();
    EXPECT_TRUE(target.Minimised());
    // The camera is already set to green, so the red left from the frame before shows that nothing
    // was drawn while minimised.
    EXPECT_TRUE(Near(At(100, 100), Colors::Red));
    EXPECT_TRUE(renderer.OverlayDrawList().Empty()); // a skipped frame still drops its UI list
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    target.QueueEvent(e);
    Frame();
    EXPECT_FALSE(target.Minimised());
    EXPECT_TRUE(Near(At(100, 100), Colors::Green));
}

TEST_F(RendererTest, EventsReachListenersAndQuitStopsTheRuntime) {
    std::vector<Uint32> seen;
    const int id = target.AddEventListener([&](const SDL_Event& e) { seen.push_back(e.type); });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    target.QueueEvent(key);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    target.QueueEvent(quit);
    // Both events are delivered within this one frame, in the order they were queued.
    Frame();
    EXPECT_EQ(seen, (std::vector<Uint32>{SDL_KEYDOWN, SDL_QUIT}));
    EXPECT_TRUE(rt.QuitRequested());
    // The listener holds a reference to the local vector, while the target belongs to the fixture
    // and outlives this test body, so it has to be removed before the vector goes. The same key
    // event queued again must then leave the count at 2.
    target.RemoveEventListener(id);
    target.QueueEvent(key);
    Frame();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(RendererTest, NoMainCameraDrawsOnlyTheOverlay) {
    AddSprite("s", SolidTexture(Colors::Red), {4.5f, 8.0f});
    camera->GetSceneObject()->SetActive(false);
    renderer.OverlayDrawList().AddQuad(nullptr, {0, 0}, {10, 10}, {0, 0}, {1, 1}, Colors::Blue);
    Frame();
    // Without a main camera no world pass runs, so the sprite is missing, yet the overlay is still
    // drawn.
    EXPECT_TRUE(Near(AtWorld(4.5f, 8.0f), Colors::Black));
    EXPECT_TRUE(Near(At(5, 5), Colors::Blue));
}

TEST_F(RendererTest, ViewportRectLimitsTheWorldPass) {
    // The rectangle is x, y, width and height as fractions of the screen, with y from the bottom.
    // It covers screen rows 480 to 959, so row 700 gets the background colour and row 200 is left
    // black.
    camera->SetRect({0.0f, 0.0f, 1.0f, 0.5f}); // lower half of the screen
    camera->SetBackgroundColor(Colors::Blue);
    Frame();
    EXPECT_TRUE(Near(At(270, 700), Colors::Blue));
    EXPECT_TRUE(Near(At(270, 200), Colors::Black));
}

} // namespace
