/*
 * Draws the current runtime's canvases into one draw list each frame. Layout runs first, because
 * drawing reads the rectangles it sets; then a visitor walks each canvas, drawing graphics and
 * opening and closing clip rectangles.
 */
#include "engine/ui/UIRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/CanvasTraversal.h"

namespace Engine::UI {

namespace {

struct DrawVisitor {
    DrawList& list;
    const Canvas& canvas;
    TextRenderer* text;
    std::vector<UIVertex>& vertices;
    std::vector<int>& indices;
    Affine2 canvasToScreen;
    float scale;
    int drawn = 0;

    void OnGraphic(Graphic& g, const Rect& rect, const Detail::NodeState& s) {
        // The right-hand map applies first: element to canvas, then canvas to screen.
        UIDrawContext c{list,   canvasToScreen * s.toCanvas, rect, s.group.alpha, scale, text, vertices,
                        indices};
        g.Draw(c);
        ++drawn;
    }
    void BeginClip(const Rect& r) {
        // Canvas y points up, so the top edge is y plus height.
        const Vec2 topLeft = canvas.CanvasToScreen({r.x, r.y + r.height});
        list.PushClipRect(topLeft, r.Size() * scale);
    }
    void EndClip() { list.PopClipRect(); }
};

} // namespace

UIRenderer::UIRenderer() : m_current(this) {}

UIRenderer::UIRenderer(DrawList& target) : m_explicit(&target), m_current(this) {}

UIRenderer::~UIRenderer() = default;

UIRenderer* UIRenderer::Current() {
    return CurrentInstance<UIRenderer>::Get();
}

DrawList& UIRenderer::Target() {
    if (m_explicit)
        return *m_explicit;
    if (Renderer* r = Renderer::Current())
        return r->OverlayDrawList();
    return m_own;
}

void UIRenderer::BeginGUI() {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt)
        return;
    // The private list is cleared only when Target will return it; the others are left alone.
    if (!m_explicit && !Renderer::Current())
        m_own.Clear();
    Detail::RunLayoutPass(*rt);

    DrawList& list = Target();
    TextRenderer* text = TextRenderer::Current();
    m_graphics = 0;
    Canvas::RootCanvases(*rt, m_canvases);
    for (Canvas* canvas : m_canvases) {
        const float s = canvas->ScaleFactor();
        // Flips y: on a canvas 600 units high at scale 2, the point (10, 600) lands at (20, 0) and
        // (10, 0) at (20, 1200).
        const Affine2 toScreen{{s, 0.0f}, {0.0f, -s}, {0.0f, canvas->Size().y * s}};
        DrawVisitor v{list, *canvas, text, m_vertices, m_indices, toScreen, s};
        Detail::VisitCanvas(*canvas, v);
        m_graphics += v.drawn;
    }
}

} // namespace Engine::UI
