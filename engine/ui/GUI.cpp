/*
 * Immediate-mode buttons: one call to Button records the rectangle, draws it and reports the
 * click. All calls share one static state, and the first call in a frame goes through Sync to
 * rotate the rectangle lists and read the pointer. HitsLastFrame answers from the previous frame's
 * buttons, because a caller may ask before this frame's buttons exist.
 */
#include "engine/ui/GUI.h"

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/InputAdapter.h"
#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine::UI {

namespace {

struct State {
    const Runtime* runtime = nullptr; // the runtime the frames below count in
    std::uint64_t frame = 0;          // frame the rectangles below belong to
    std::vector<Rect> rects;          // buttons drawn in `frame`
    std::uint64_t lastFrame = 0;
    std::vector<Rect> lastRects; // buttons drawn in `lastFrame`
    bool pressed = false;        // the primary button is held (or released this frame) ...
    Vec2 pressAt{0.0f};          // ... after going down here (top-left pixels)
    Detail::PointerInput pointer;
    std::vector<TextRun> runs;
};

State& S() {
    static State s;
    return s;
}

Vec2 TopLeft(Vec2 pointer) {
    // Pointer positions count up from the bottom, GUI rectangles down from the top.
    return {pointer.x, static_cast<float>(Screen::Height()) - pointer.y};
}

// Starts a new frame of GUI state on the first call in a frame.
void Sync() {
    State& s = S();
    const Runtime* runtime = Runtime::CurrentOrNull();
    if (runtime != s.runtime) { // frame numbers of another runtime mean nothing here
        s = State();
        s.runtime = runtime;
    }
    const std::uint64_t frame = Time::FrameCount();
    if (frame == s.frame && frame != 0)
        return;
    // Only the frame directly before this one is kept. After a gap the old rectangles may no
    // longer be on screen, so they are discarded.
    if (s.frame + 1 == frame) {
        s.lastRects.swap(s.rects);
        s.lastFrame = s.frame;
    } else {
        s.lastRects.clear();
    }
    s.rects.clear();
    s.frame = frame;
    s.pointer = Detail::ReadPointer();
    // The press outlives the release frame, so Button can still match the release with where it
    // began; the first frame with no button activity ends it.
    if (s.pointer.down) {
        s.pressed = true;
        s.pressAt = TopLeft(s.pointer.position);
    } else if (!s.pointer.held && !s.pointer.up) {
        s.pressed = false;
    }
}

DrawList* Target() {
    if (UIRenderer* ui = UIRenderer::Current())
        return &ui->Target();
    if (Renderer* r = Renderer::Current())
        return &r->OverlayDrawList();
    return nullptr;
}

} // namespace

bool GUI::HitsLastFrame(Vec2 pointer) {
    Sync();
    const State& s = S();
    if (s.lastFrame + 1 != s.frame)
        return false;
    const Vec2 p = TopLeft(pointer);
    return std::any_of(s.lastRects.begin(), s.lastRects.end(), [&](const Rect& r) { return r.Contains(p); });
}

bool GUI::Button(const Rect& rect, std::string_view text) {
    Sync();
    State& s = S();
    // Recorded before the drawing checks, so the button takes hits next frame even if there is no
    // draw list.
    s.rects.push_back(rect);
    const Vec2 p = TopLeft(s.pointer.position);
    const bool over = rect.Contains(p);
    const bool pressedHere = s.pressed && rect.Contains(s.pressAt);
    // Press and release must both fall inside: sliding off before letting go cancels the click.
    const bool clicked = s.pointer.up && over && pressedHere;

    DrawList* list = Target();
    if (!list)
        return clicked;
    const Rgba background = pressedHere && over ? Rgba{0.08f, 0.08f, 0.1f, 0.95f}
                            : over              ? Rgba{0.3f, 0.3f, 0.36f, 0.95f}
                                                : Rgba{0.18f, 0.18f, 0.22f, 0.9f};
    list->AddQuad(nullptr, rect.Min(), rect.Size(), {0.0f, 0.0f}, {1.0f, 1.0f}, background);
    if (TextRenderer* tr = TextRenderer::Current(); tr && !text.empty()) {
        ParseRichText(text, Colors::White, s.runs);
        TextStyle style;
        // Text takes half the button's height within limits: a height of 40 gives 20, and 100
        // gives 32.
        style.pixelSize = std::clamp(static_cast<int>(rect.height * 0.5f), 10, 32);
        style.align = TextAlign::Center;
        if (const Texture2D* t = tr->Render(s.runs, style)) {
            const Vec2 size{static_cast<float>(t->Width()), static_cast<float>(t->Height())};
            // Whole pixel positions keep the text texture from being blurred by sampling between
            // texels.
            const Vec2 at = glm::round(rect.Center() - size * 0.5f);
            // Cuts off a label larger than its button.
            list->PushClipRect(rect.Min(), rect.Size());
            list->AddQuad(t, at, size, {0.0f, 0.0f}, {1.0f, 1.0f}, Colors::White);
            list->PopClipRect();
        }
    }
    return clicked;
}

} // namespace Engine::UI
