/*
 * Checks the star background generator by building its frames twice from one seed: once through
 * the component, once step by step from its private parts, and comparing the pixel bytes. The
 * random generator is global state, so a test seeds it again right before a run it wants to
 * compare. StarsFixture puts renderer, animation and generator on one object; StarsOnDisk adds a
 * scratch working directory for the tests that write PNG files. The frames share one texture, so a
 * frame has to be shown before its bytes are read.
 */
#include "view/StarsBackground.h"
#include "animation/SpriteAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace Engine;
using Tolvane::SpriteAnimation;
using Tolvane::StarsBackground;
using Star = StarsBackground::Star;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

namespace Tolvane {
// Reaches the generation steps, which are private to the component.
struct StarsBackgroundAccess {
    // Draws from the global random generator, so the result depends on the last seed and on what
    // was drawn since.
    static std::vector<Star> GenerateStars(StarsBackground& b) { return b.GenerateStars(); }
    static std::shared_ptr<Texture2D> GenerateTexture(const std::vector<Star>& stars) {
        return StarsBackground::generateTexture(stars);
    }
    // Changes the list in place; calling it again moves the same stars one step further.
    static void AnimateStars(StarsBackground& b, std::vector<Star>& stars) { b.animateStars(stars); }
};
} // namespace Tolvane

namespace {

using Access = Tolvane::StarsBackgroundAccess;

// The value v goes into all three colour channels, which makes the star grey, and alpha is 1. A
// direction of 1 brightens a twinkling star, -1 darkens it.
Star MakeStar(int x, int y, float v, bool twinkle, float direction = 1.0f) {
    Star s;
    s.x = x;
    s.y = y;
    s.twinkle = twinkle;
    s.direction = direction;
    s.color = {v, v, v, 1.0f};
    return s;
}

// Copies the pixels out, so a saved frame keeps its content when the shared texture is rewritten
// for another frame.
std::vector<std::uint8_t> Bytes(const Texture2D& t) {
    return {t.Data().begin(), t.Data().end()};
}

class StarsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::BuildScope scope(rt);
        SceneObject* o = rt.CreateObject("stars");
        renderer = o->AddComponent<SpriteRenderer>();
        animation = o->AddComponent<SpriteAnimation>();
        stars = o->AddComponent<StarsBackground>();
        // With about 4 in 10 stars twinkling, 400 stars give roughly 160 that change from frame to
        // frame, enough to tell neighbouring frames apart.
        stars->numberOfStars = 400;
        stars->numberOfSprites = 3;
    }

    // What frame i must hold for this seed, built step by step from the generator's parts.
    std::vector<std::vector<std::uint8_t>> ExpectedFrames(std::uint32_t seed) {
        // This uses up random numbers, so the caller must seed again with the same value before
        // running the generator itself. The star and sprite counts must also stay unchanged in
        // between.
        Random::InitState(seed);
        std::vector<Star> list = Access::GenerateStars(*stars);
        std::vector<std::vector<std::uint8_t>> frames;
        for (int i = 0; i < stars->numberOfSprites; ++i) {
            frames.push_back(Bytes(*Access::GenerateTexture(list)));
            // Animating after rendering leaves frame 0 with the stars as they were drawn; frame i
            // has had i steps.
            Access::AnimateStars(*stars, list);
        }
        return frames;
    }
    // Each frame as the animation shows it (the frames share a texture; showing one rewrites it).
    std::vector<std::vector<std::uint8_t>> HandedFrames() const {
        std::vector<std::vector<std::uint8_t>> frames;
        for (std::size_t i = 0; i < animation->sprites.size(); ++i) {
            // Without this call the loop would read the same pixels for each index, because the
            // sprites point at one texture.
            stars->ShowFrame(static_cast<int>(i));
            frames.push_back(Bytes(*animation->sprites[i]->Texture()));
        }
        // Puts the first frame back, so a test can go on from the state that generation left
        // behind.
        stars->ShowFrame(0);
        return frames;
    }

    // The test framework builds a new fixture object for each test, so objects and components do
    // not carry over. The pointers below stay null until SetUp has run and are not owned by the
    // fixture.
    Runtime rt;
    SpriteRenderer* renderer = nullptr;
    SpriteAnimation* animation = nullptr;
    StarsBackground* stars = nullptr;
};

// Runs each test in a fresh working directory, since the frames are written relative to it.
class StarsOnDisk : public StarsFixture {
protected:
    // The base SetUp must run first, since it creates the components. The old directory is saved
    // before the switch so that TearDown can return to it.
    void SetUp() override {
        StarsFixture::SetUp();
        m_previous = fs::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and the process id keep tests that run in parallel out of each other's
        // folders.
        m_dir = fs::path(::testing::TempDir()) /
                ("stars-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        // Clears what an aborted run with the same name and process id may have left, so checks
        // for absent files start from an empty folder.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        fs::current_path(m_dir);
    }
    void TearDown() override {
        // Leaves the folder before deleting it; otherwise the process would be left with a working
        // directory that no longer exists.
        fs::current_path(m_previous);
        fs::remove_all(m_dir);
    }

    // Binary mode keeps the bytes unchanged. A path that cannot be opened gives an empty vector
    // rather than an error.
    static std::vector<std::uint8_t> ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    fs::path m_previous;
    fs::path m_dir;
};

} // namespace

TEST_F(StarsFixture, StarsAreDrawnInOrderXYTwinkleBrightness) {
    stars->numberOfStars = 200;
    Random::InitState(11);
    const std::vector<Star> list = Access::GenerateStars(*stars);
    ASSERT_EQ(list.size(), 200u);
    // Going back to the same seed lets the loop replay the draws. Each star takes four, in a fixed
    // order, so an added, dropped or swapped draw would shift the values of the stars after it.
    Random::InitState(11);
    int twinkling = 0;
    for (const Star& s : list) {
        const int x = Random::Range(0, 1024);
        const int y = Random::Range(0, 1024);
        const bool twinkle = Random::Range(0, 10) > 5;
        // Drawn for steady stars as well, which keeps the number of draws per star constant.
        const float v = Random::Value();
        ASSERT_EQ(s.x, x);
        ASSERT_EQ(s.y, y);
        ASSERT_EQ(s.twinkle, twinkle);
        ASSERT_EQ(s.color, Rgba(v, v, v, 1.0f));
        ASSERT_EQ(s.direction, 1.0f);
        twinkling += s.twinkle ? 1 : 0;
    }
    // The expected count is 200 x 0.4 = 80, and the bounds leave 30 on either side. The seed is
    // fixed, so the count does not vary between runs.
    EXPECT_GT(twinkling, 50); // about 4 in 10
    EXPECT_LT(twinkling, 110);
}

TEST_F(StarsFixture, TextureIsBlackWithSinglePixelsAndPlusesLaterStarsOnTop) {
    // The third star sits on the right arm of the second star's plus, which makes the drawing
    // order visible in the result.
    const std::vector<Star> list{MakeStar(100, 200, 0.6f, false), MakeStar(500, 500, 0.8f, true),
                                 MakeStar(501, 500, 0.2f, false)};
    const auto texture = Access::GenerateTexture(list);
    ASSERT_EQ(texture->Width(), 1024);
    ASSERT_EQ(texture->Height(), 1024);
    EXPECT_EQ(texture->Format(), TextureFormat::RGB24);
    const Rgba grey6{0.6f, 0.6f, 0.6f, 1.0f}, grey8{0.8f, 0.8f, 0.8f, 1.0f}, grey2{0.2f, 0.2f, 0.2f, 1.0f};
    // The tolerance of 0.003 absorbs float rounding but is smaller than one 8-bit step (1/255,
    // about 0.0039), so a channel that is one level off still fails.
    auto near = [&](int x, int y, const Rgba& c) {
        const Rgba p = texture->GetPixel(x, y);
        return std::abs(p.r - c.r) < 0.003f && std::abs(p.g - c.g) < 0.003f && std::abs(p.b - c.b) < 0.003f;
    };
    EXPECT_TRUE(near(100, 200, grey6));
    EXPECT_TRUE(near(101, 200, Colors::Black)); // no plus for a steady star
    EXPECT_TRUE(near(500, 500, grey8));
    EXPECT_TRUE(near(499, 500, grey8));
    EXPECT_TRUE(near(500, 501, grey8));
    EXPECT_TRUE(near(500, 499, grey8));
    EXPECT_TRUE(near(501, 500, grey2)); // the later star overwrote the plus's right arm
    // A diagonal neighbour stays black: the shape is a plus, not a filled 3 x 3 block.
    EXPECT_TRUE(near(501, 501, Colors::Black));

    // RGB24 stores three bytes per pixel, hence the step of 3; a pixel counts as lit if one of its
    // channels is not zero.
    int lit = 0;
    for (std::size_t i = 0; i < texture->Data().size(); i += 3)
        lit += (texture->Data()[i] | texture->Data()[i + 1] | texture->Data()[i + 2]) != 0 ? 1 : 0;
    // One pixel for the steady star plus five for the plus. The third star adds none, as it covers
    // an arm that is already lit.
    EXPECT_EQ(lit, 6);
}

TEST_F(StarsFixture, PlusArmsOffTheBorderAreSkippedNotWrapped) {
    // Two opposite corners lose two arms each; the star on the left edge and the one on the row y
    // = 1023 lose one each.
    const std::vector<Star> list{MakeStar(0, 0, 1.0f, true), MakeStar(1023, 1023, 1.0f, true),
                                 MakeStar(0, 600, 1.0f, true), MakeStar(700, 1023, 1.0f, true)};
    const auto texture = Access::GenerateTexture(list);
    const Rgba white = Colors::White;
    for (auto [x, y] : {std::pair{0, 0},
                        {1, 0},
                        {0, 1},
                        {1023, 1023},
                        {1022, 1023},
                        {1023, 1022},
                        {0, 600},
                        {1, 600},
                        {0, 599},
                        {0, 601},
                        {700, 1023},
                        {699, 1023},
                        {701, 1023},
                        {700, 1022}})
        EXPECT_EQ(texture->GetPixel(x, y), white) << x << ", " << y;
    // Where a wrapped arm would land.
    for (auto [x, y] : {std::pair{1023, 0}, {0, 1023}, {1023, 600}, {700, 0}})
        EXPECT_EQ(texture->GetPixel(x, y), Colors::Black) << x << ", " << y;
    // Counting the whole texture also finds strays that the four points above miss. An unchecked
    // index for x = -1 on row 600, for example, would be 600 x 1024 - 1, which is pixel (1023,
    // 599). The stars are white, so looking at the red byte is enough.
    int lit = 0;
    for (std::size_t i = 0; i < texture->Data().size(); i += 3)
        lit += texture->Data()[i] != 0 ? 1 : 0;
    // The two corner stars keep 3 pixels each and the two edge stars 4 each: 3 + 3 + 4 + 4 = 14.
    EXPECT_EQ(lit, 14);
}

// The two lists run in parallel and must be equally long, because the test indexes both with the
// step count taken from brightnesses.
struct TwinkleCase {
    float brightness, direction;
    std::vector<float> brightnesses; // after each step
    std::vector<float> directions;
};

TEST_F(StarsFixture, TwinklingStarsBounceBetweenDarkAndFullBrightness) {
    // A step changes the brightness by 0.1 times the direction, stops at 0 or 1 and turns round in
    // that same step. From 0.95 upwards, 1.05 is held at 1.0 and the direction becomes -1, so the
    // next step gives 0.9. From 0.05 downwards, -0.05 is held at 0.0 and the next step gives 0.1.
    // The last case reaches neither end and keeps its direction.
    const TwinkleCase cases[] = {
        {0.95f, 1.0f, {1.0f, 0.9f, 0.8f}, {-1.0f, -1.0f, -1.0f}},
        {0.05f, -1.0f, {0.0f, 0.1f, 0.2f}, {1.0f, 1.0f, 1.0f}},
        {0.5f, 1.0f, {0.6f, 0.7f, 0.8f}, {1.0f, 1.0f, 1.0f}},
    };
    for (const TwinkleCase& c : cases) {
        // Both stars start with the same brightness and direction, so the twinkle flag is what
        // decides which one changes.
        std::vector<Star> list{MakeStar(3, 4, c.brightness, true, c.direction),
                               MakeStar(5, 6, c.brightness, false, c.direction)};
        for (std::size_t step = 0; step < c.brightnesses.size(); ++step) {
            Access::AnimateStars(*stars, list);
            // Repeated adding of 0.1 builds up float error, so this comparison has a tolerance.
            // The channels are compared exactly with each other below, because they must move
            // together to keep the star grey.
            EXPECT_NEAR(list[0].color.r, c.brightnesses[step], 1e-5f) << c.brightness << " step " << step;
            EXPECT_EQ(list[0].color.r, list[0].color.g);
            EXPECT_EQ(list[0].color.r, list[0].color.b);
            EXPECT_EQ(list[0].color.a, 1.0f);
            EXPECT_EQ(list[0].direction, c.directions[step]);
        }
        // The steady star is left as it was.
        EXPECT_EQ(list[1].color, Rgba(c.brightness, c.brightness, c.brightness, 1.0f));
        EXPECT_EQ(list[1].direction, c.direction);
    }
}

TEST_F(StarsFixture, InMemoryFramesAreHandedToTheAnimationAndTheFirstIsShown) {
    const auto expected = ExpectedFrames(42);
    Random::InitState(42);
    stars->GenerateSpritesInMemory();
    ASSERT_EQ(animation->sprites.size(), 3u);
    EXPECT_EQ(renderer->GetSprite(), animation->sprites[0]);
    EXPECT_TRUE(HandedFrames() == expected);
    // Guards the comparison above: if the frames were all alike, it could not notice frames handed
    // over in the wrong order.
    EXPECT_FALSE(expected[0] == expected[1]); // the twinkling stars moved on
    const SpritePtr& first = animation->sprites[0];
    EXPECT_EQ(first->Pivot(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(first->PixelsPerUnit(), 10.0f);
    // The size in world units is pixels divided by pixels per unit: 1024 / 10 = 102.4.
    EXPECT_EQ(first->Bounds().size, Vec2(102.4f, 102.4f));
}

// Played by the animation: the shared texture follows the frame shown, forwards and back, each
// change drawn as a new texture version.
TEST_F(StarsFixture, TheTextureFollowsTheAnimationsFrames) {
    const auto expected = ExpectedFrames(11);
    Random::InitState(11);
    stars->GenerateSpritesInMemory();
    // The frame time equals the step length used below, so ten steps are enough to go up through
    // three frames and come back.
    animation->rate = 0.1f;
    // A single reference is enough for the whole run, because the animation rewrites this texture
    // instead of moving to another one.
    const Texture2D& texture = *renderer->GetSprite()->Texture();
    std::vector<int> shown;
    std::uint64_t version = texture.Version();
    for (int step = 0; step < 10; ++step) {
        rt.Step(0.1f);
        ASSERT_TRUE(Bytes(texture) == expected[static_cast<std::size_t>(animation->Frame())]) << step;
        // The first step counts as a change too, so the version must already differ from the one
        // read right after generation. Later it must differ whenever the frame does.
        if (shown.empty() || shown.back() != animation->Frame()) {
            EXPECT_NE(texture.Version(), version) << step;
            version = texture.Version();
        }
        shown.push_back(animation->Frame());
    }
    const auto last = std::find(shown.begin(), shown.end(), 2); // swung to the last frame and back
    ASSERT_NE(last, shown.end());
    EXPECT_NE(std::find(last, shown.end(), 1), shown.end());
    // The renderer still holds the first sprite after the playback: what changes is the pixels
    // behind it, not the sprite.
    EXPECT_EQ(renderer->GetSprite(), animation->sprites[0]);
}

TEST_F(StarsFixture, SameSeedSameFramesOtherSeedOtherFrames) {
    Random::InitState(5);
    stars->GenerateSpritesInMemory();
    const auto first = HandedFrames();
    Random::InitState(5);
    // A second run has to replace the old sprites. If it appended to them, HandedFrames would
    // return six frames and the comparison with three would fail.
    stars->GenerateSpritesInMemory();
    EXPECT_TRUE(HandedFrames() == first);
    Random::InitState(6);
    stars->GenerateSpritesInMemory();
    EXPECT_FALSE(HandedFrames() == first);
}

TEST_F(StarsFixture, NoFramesShowNothing) {
    // With a count of zero the generator leaves an empty list and no sprite on the renderer,
    // rather than reading a first frame that does not exist.
    stars->numberOfSprites = 0;
    stars->GenerateSpritesInMemory();
    EXPECT_TRUE(animation->sprites.empty());
    EXPECT_EQ(renderer->GetSprite(), nullptr);
}

TEST_F(StarsFixture, InMemoryGenerationWritesNoFile) {
    const fs::path previous = fs::current_path();
    const fs::path dir = fs::path(::testing::TempDir()) / ("stars-memory-" + std::to_string(::getpid()));
    // The output folder exists, so an attempted write would succeed and show up in the check
    // instead of failing unseen.
    fs::create_directories(dir / "Source Assets");
    fs::current_path(dir);
    stars->numberOfSprites = 1;
    stars->GenerateSpritesInMemory();
    // Looked up while the folder still exists, but checked after the working directory is restored
    // and the folder is gone.
    const bool empty = fs::is_empty(dir / "Source Assets");
    fs::current_path(previous);
    fs::remove_all(dir);
    EXPECT_TRUE(empty);
}

TEST_F(StarsOnDisk, WritesEveryFrameAsPngAndHandsTheSameFramesOver) {
    fs::create_directory("Source Assets");
    {
        // An existing file at a frame's path must be replaced completely; the decoding below would
        // fail on leftover text.
        std::ofstream old("Source Assets/bg-1.png", std::ios::binary);
        old << "an older picture";
    }
    const auto expected = ExpectedFrames(9);
    Random::InitState(9);
    LogCapture capture;
    ASSERT_TRUE(stars->GenerateSprites());
    EXPECT_TRUE(capture.Texts().empty());
    ASSERT_EQ(animation->sprites.size(), 3u);
    EXPECT_TRUE(HandedFrames() == expected);
    for (int i = 0; i < 3; ++i) {
        const std::string path = StarsBackground::FramePath(i);
        EXPECT_EQ(path, "Source Assets/bg-" + std::to_string(i) + ".png");
        const std::vector<std::uint8_t> png = ReadFile(path);
        std::string error;
        const auto decoded = Texture2D::FromPNG(png, &error);
        ASSERT_NE(decoded, nullptr) << path << ": " << error;
        EXPECT_EQ(decoded->Width(), 1024);
        EXPECT_EQ(decoded->Format(), TextureFormat::RGB24);
        // PNG is lossless, so the decoded bytes must equal the generated ones exactly, row order
        // included.
        EXPECT_TRUE(Bytes(*decoded) == expected[static_cast<std::size_t>(i)]) << path;
    }
    EXPECT_FALSE(fs::exists("Source Assets/bg-3.png"));
}

TEST_F(StarsOnDisk, MissingFolderFailsWithTheSystemsReasonAndHandsNothingOver) {
    // A small stand-alone sprite is put in place first, which makes it visible that a failed run
    // leaves the previous content alone.
    const std::vector<SpritePtr> before{Sprite::Create(std::make_shared<Texture2D>(2, 2))};
    animation->sprites = before;
    renderer->SetSprite(before[0]);
    LogCapture capture;
    EXPECT_FALSE(stars->GenerateSprites());
    // One message for three requested frames: generation stops at the first write that fails.
    EXPECT_EQ(capture.Texts(LogLevel::Error),
              (Lines{"Application.WriteAllBytes: could not write 'Source Assets/bg-0.png': "
                     "No such file or directory"}));
    EXPECT_EQ(animation->sprites, before);
    EXPECT_EQ(renderer->GetSprite(), before[0]);
}

TEST_F(StarsOnDisk, FailureOnALaterFrameKeepsTheEarlierFilesAndHandsNothingOver) {
    // Opening a directory for writing fails, so frame 0 is written, frame 1 fails and frame 2 is
    // not tried.
    fs::create_directories("Source Assets/bg-1.png"); // a folder where the second frame should go
    LogCapture capture;
    EXPECT_FALSE(stars->GenerateSprites());
    EXPECT_EQ(capture.Texts(LogLevel::Error),
              (Lines{"Application.WriteAllBytes: could not write 'Source Assets/bg-1.png': Is a directory"}));
    EXPECT_TRUE(fs::is_regular_file("Source Assets/bg-0.png"));
    EXPECT_FALSE(fs::exists("Source Assets/bg-2.png"));
    // The sprites are handed over after the last file is written, so a failure halfway leaves the
    // animation empty instead of partly filled.
    EXPECT_TRUE(animation->sprites.empty());
    EXPECT_EQ(renderer->GetSprite(), nullptr);
}
