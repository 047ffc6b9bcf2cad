// A store-like screen at 540 x 960: 40 UI elements (panels, a nine-slice frame, list rows with icons,
// buttons, a toggle, a radial and a horizontal bar) and 20 texts, ten of them in a scrolling list.
// BM_UiPass: the UI's own frame work (layout pass and draw list of every canvas) in microseconds.
// BM_FrameDrawn: a whole frame step including the software rasteriser.
// BM_OneTextChanges: the UI pass while one label changes every frame.
// The textRendersPerFrame counter shows that an unchanged text costs no re-render.

#include "bench/support/AllocCounter.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace Engine;
using namespace Engine::UI;

namespace {

// Builds a full store screen once and measures its upkeep per frame. The UiScreen constructor
// creates the element tree through Box, Img and Label, then runs five steps so that first layout
// and text rendering are done. Two benchmarks call BeginGUI directly and collect the output in a
// draw list they clear each time; the third steps the whole runtime with the UI drawn by the
// renderer. Report turns the totals into averages per frame, using differences in the render count
// because the constructor has already rendered text.
constexpr float kDt = 1.0f / 60.0f;

// A square with a 6-pixel edge on each side: columns 0 to 5 and 26 to 31, and the same rows. The
// nine-slice border set on the frame image must match this width, or the edge would be stretched
// with the middle.
SpritePtr FrameSprite() {
    auto t = std::make_shared<Texture2D>(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool edge = x < 6 || y < 6 || x >= 26 || y >= 26;
            t->SetPixel(x, y, edge ? Rgba{0.9f, 0.8f, 0.5f, 1.0f} : Rgba{0.2f, 0.2f, 0.3f, 0.9f});
        }
    t->Apply();
    return Sprite::Create(t);
}

// `rasterised`: the UI draws into the renderer's overlay and every frame step rasterises it; otherwise
// it draws into `list`, which the benchmark reads and clears.
class UiScreen {
public:
    // The drawing destination is fixed here, when the UIRenderer is made. The default sends it to
    // list, which is what the benchmarks that call BeginGUI themselves rely on.
    explicit UiScreen(bool rasterised = false)
        : target(540, 960), renderer(target),
          ui(rasterised ? std::make_unique<UIRenderer>() : std::make_unique<UIRenderer>(list)) {
        rt.AddSubsystem(&events);
        rt.AddSubsystem(ui.get());
        rt.AddSubsystem(&renderer);
        SceneObject* root = rt.CreateObject("Canvas");
        root->AddComponent<Canvas>();

        SceneObject* background = Box("Background", root, {0, 0}, {0, 0});
        // Replaces the zero size given to Box, so the background covers the canvas.
        RectTransform::Of(*background).StretchToParent();
        Img(background, {0.08f, 0.1f, 0.16f, 1.0f}); // 1

        SceneObject* header = Box("Header", root, {0, 840}, {1000, 180});
        Img(header, {0.15f, 0.2f, 0.35f, 1.0f});                                    // 2
        Label(header, "<color=yellow>Store</color>", 80, TextAnchor::MiddleCenter); // text 1
        SceneObject* coins = Box("Coins", header, {380, 0}, {200, 100});
        Img(coins, {0.3f, 0.3f, 0.1f, 1.0f});                           // 3
        // Kept so that BM_OneTextChanges can alter this one label.
        coinsText = Label(coins, "1,250", 48, TextAnchor::MiddleRight); // text 2

        SceneObject* frame = Box("Frame", root, {0, 60}, {1000, 1300});
        Image* slice = Img(frame, Colors::White); // 4
        slice->SetSprite(FrameSprite());
        slice->SetType(ImageType::Sliced);
        slice->SetBorder({6, 6, 6, 6});

        SceneObject* view = Box("List", frame, {0, 0}, {940, 1240});
        Img(view, {0, 0, 0, 0.2f}); // 5
        auto* scroll = view->AddComponent<ScrollRect>();
        SceneObject* content = Box("Content", view, {0, 0}, {0, 0});
        RectTransform& c = RectTransform::Of(*content);
        // Anchored along the top edge of the view with its pivot at the top, so the content takes
        // the view's width and grows downwards as its height changes.
        c.SetAnchors({0, 1}, {1, 1});
        c.SetPivot({0.5f, 1});
        auto* layout = content->AddComponent<VerticalLayoutGroup>();
        layout->SetSpacing(12);
        layout->SetPadding({10, 10, 10, 10});
        layout->SetChildControlWidth(true);
        // The height follows the rows: 10 * 140, plus 9 gaps of 12, plus 20 of padding, is 1528.
        // That exceeds the view's 1240, so the list has something to scroll.
        layout->SetFitContentHeight(true);
        scroll->SetContent(&c);
        for (int i = 0; i < 10; ++i) { // 6..35
            // The width of 0 is a placeholder, because the layout group controls the width of its
            // children.
            SceneObject* row = Box("Row", content, {0, 0}, {0, 140});
            Img(row, {0.2f, 0.25f, 0.4f, 1.0f});
            row->AddComponent<Button>();
            SceneObject* icon = Box("Icon", row, {80, 0}, {110, 110});
            // Both anchors sit at the middle of the left edge, so the x of 80 counts from there;
            // the price below does the same from the right edge with -90.
            RectTransform::Of(*icon).SetAnchors({0, 0.5f}, {0, 0.5f});
            Img(icon, {0.9f, 0.5f - 0.04f * i, 0.2f, 1.0f});
            SceneObject* price = Box("Price", row, {-90, 0}, {150, 80});
            RectTransform::Of(*price).SetAnchors({1, 0.5f}, {1, 0.5f});
            Img(price, {0.2f, 0.6f, 0.3f, 1.0f});
            SceneObject* name = Box("Name", row, {40, 0}, {-360, 0});
            // With stretched anchors the size is relative to the row: a row of 940 - 20 = 920
            // gives a name 920 - 360 = 560 wide.
            RectTransform::Of(*name).SetAnchors({0, 0}, {1, 1});
            // The name element has no image, so Label puts the text directly on it and creates no
            // child.
            Label(name, "Item <color=#ffd54f>" + std::to_string(i + 1) + "</color>", 44,
                  TextAnchor::MiddleLeft); // texts 3..12
        }

        SceneObject* bar = Box("Bar", root, {-250, -700}, {440, 60});
        Img(bar, {0.2f, 0.2f, 0.25f, 1.0f}); // 36
        SceneObject* fill = Box("Fill", bar, {0, 0}, {0, 0});
        RectTransform::Of(*fill).StretchToParent();
        Image* fillImage = Img(fill, {0.3f, 0.8f, 0.4f, 1.0f}); // 37
        fillImage->SetType(ImageType::Filled);
        // The fill covers 65 % of the stretched area, 286 of the bar's 440 units.
        fillImage->SetFillAmount(0.65f);
        SceneObject* dial = Box("Dial", root, {300, -700}, {160, 160});
        Image* dialImage = Img(dial, {0.4f, 0.7f, 1.0f, 1.0f}); // 38
        dialImage->SetType(ImageType::Filled);
        dialImage->SetFillMethod(FillMethod::Radial360);
        // 0.3 of a full circle is a sector of 108 degrees.
        dialImage->SetFillAmount(0.3f);
        SceneObject* toggle = Box("Toggle", root, {-250, -800}, {440, 90});
        Img(toggle, {0.22f, 0.24f, 0.32f, 1.0f}); // 39
        toggle->AddComponent<Toggle>();
        Label(toggle, "Music", 40, TextAnchor::MiddleCenter); // text 13

        const char* captions[] = {"Play", "Bank", "Bonus", "Options", "Back"};
        for (int i = 0; i < 5; ++i) {
            // Centres run from -440 to 440 in steps of 220, which leaves 20 units between buttons
            // 200 wide.
            SceneObject* b =
                Box(captions[i], root, {-440.0f + 220.0f * static_cast<float>(i), -880}, {200, 110});
            // Only the first button gets an image, which brings the total to 40. Its caption
            // therefore goes on a child, while the other four carry their text themselves.
            if (i == 0)
                Img(b, {0.3f, 0.5f, 0.9f, 1.0f}); // 40
            b->AddComponent<Button>();
            Label(b, captions[i], 40, TextAnchor::MiddleCenter); // texts 14..18
        }
        Label(Box("Hint", root, {0, -600}, {1000, 80}), "Tap an item to buy it", 36,
              TextAnchor::MiddleCenter); // text 19
        Label(Box("Version", root, {400, -940}, {260, 40}), "Version 0.1.0", 28,
              TextAnchor::LowerRight); // text 20

        // Lets layout and text caches settle, so the loops measure a screen that is already built.
        for (int i = 0; i < 5; ++i)
            rt.Step(kDt);
    }

    SceneObject* Box(const char* name, SceneObject* parent, Vec2 position, Vec2 size) {
        SceneObject* obj = CreateUIObject(rt, name, parent);
        RectTransform& r = RectTransform::Of(*obj);
        r.SetAnchoredPosition(position);
        r.SetSizeDelta(size);
        ++elements;
        return obj;
    }
    Image* Img(SceneObject* obj, const Rgba& color) {
        auto* i = obj->AddComponent<Image>();
        i->SetColor(color);
        ++images;
        return i;
    }
    Text* Label(SceneObject* obj, const std::string& s, int size, TextAnchor align) {
        SceneObject* holder = obj;
        // Graphic matches an Image as well as a Text. For an element that needs both, Img must
        // come before Label: called the other way round, Label would find no graphic and take the
        // element for its text.
        if (obj->GetComponent<Graphic>()) { // one graphic per element: the label gets its own
            holder = CreateUIObject(rt, "Label", obj);
            RectTransform::Of(*holder).StretchToParent();
        }
        auto* t = holder->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(size);
        t->SetAlignment(align);
        // Labels take no pointer hits, so they do not cover the button or toggle they sit on.
        t->SetRaycastTarget(false);
        ++texts;
        return t;
    }

    // Order matters here. target comes before renderer and list before ui, since each is used to
    // construct the next. rt follows the subsystems, because it holds plain pointers to them and
    // must be destroyed first; input is built from rt and so comes after it.
    TextRenderer fonts;
    HeadlessTarget target;
    Renderer renderer;
    DrawList list;
    std::unique_ptr<UIRenderer> ui;
    EventSystem events;
    Runtime rt;
    InputSystem input{rt};
    Text* coinsText = nullptr;
    int elements = 0, images = 0, texts = 0;
};

// renders and allocations are totals over the loop, and frames must be above zero because both are
// divided by it. The graphics count comes from the last frame alone.
void Report(benchmark::State& state, UiScreen& s, std::uint64_t renders, std::uint64_t allocations,
            std::uint64_t frames) {
    const double n = static_cast<double>(frames);
    state.counters["textRendersPerFrame"] = static_cast<double>(renders) / n;
    state.counters["allocsPerFrame"] = static_cast<double>(allocations) / n;
    state.counters["graphics"] = s.ui->LastFrameGraphics();
    state.counters["images"] = s.images;
    state.counters["texts"] = s.texts;
}

// The UI's part of a frame: the layout pass and the draw list of every canvas (no rasteriser).
void BM_UiPass(benchmark::State& state) {
    UiScreen s;
    const std::uint64_t rendersBefore = s.fonts.RenderCount();
    std::uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        // Without this, vertices from the constructor's steps and from earlier iterations would
        // pile up in the list. It stands before the allocation count is read, so it adds to the
        // time but not to the allocations.
        s.list.Clear();
        const std::uint64_t before = Bench::AllocationCount();
        s.ui->BeginGUI();
        allocations += Bench::AllocationCount() - before;
        ++frames;
        // Makes the compiler treat the vertex data as used.
        benchmark::DoNotOptimize(s.list.Vertices().data());
    }
    Report(state, s, s.fonts.RenderCount() - rendersBefore, allocations, frames);
}
BENCHMARK(BM_UiPass)->Unit(benchmark::kMicrosecond);

// One label changes every frame (a running score): one text render per frame, the rest cached.
void BM_OneTextChanges(benchmark::State& state) {
    UiScreen s;
    const std::uint64_t rendersBefore = s.fonts.RenderCount();
    std::uint64_t allocations = 0, frames = 0;
    int coins = 1000;
    for (auto _ : state) {
        // The number rises every time, 1001, 1002 and so on, so no text repeats and a cached
        // render cannot serve it. Building and setting the string is timed, but its allocations
        // fall before the count is read.
        s.coinsText->SetText(std::to_string(++coins));
        s.list.Clear();
        const std::uint64_t before = Bench::AllocationCount();
        s.ui->BeginGUI();
        allocations += Bench::AllocationCount() - before;
        ++frames;
    }
    Report(state, s, s.fonts.RenderCount() - rendersBefore, allocations, frames);
}
BENCHMARK(BM_OneTextChanges)->Unit(benchmark::kMicrosecond);

// A whole frame: input, event system, the UI pass, and the software rasteriser drawing it at 540 x 960.
void BM_FrameDrawn(benchmark::State& state) {
    UiScreen s(true);
    const std::uint64_t rendersBefore = s.fonts.RenderCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        s.rt.Step(kDt);
        ++frames;
    }
    // Allocations are not counted in this benchmark; the 0 only fills the parameter, and the
    // counter made from it is removed on the next line so that it is not taken for a result.
    Report(state, s, s.fonts.RenderCount() - rendersBefore, 0, frames);
    state.counters.erase("allocsPerFrame");
}
// Real time is used because the headless target also draws on worker threads.
BENCHMARK(BM_FrameDrawn)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
