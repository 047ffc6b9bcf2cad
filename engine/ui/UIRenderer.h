#pragma once
// Draws the retained UI each frame (a Subsystem): in BeginGUI, after LateUpdate and before the
// components' OnGUI, it lays out the list groups and scroll views and then appends every canvas, in
// sorting order and hierarchy order, to the overlay draw list of Renderer::Current() (drawn after the
// world). Without a renderer it draws into a list of its own, cleared every frame (tests, benchmarks).
// Texts go through TextRenderer::Current() when one exists. Register it with Runtime::AddSubsystem;
// it must outlive that registration.

#include "engine/core/CurrentInstance.h"
#include "engine/core/Subsystem.h"
#include "engine/render/DrawList.h"

#include <vector>

namespace Engine::UI {

class Canvas;

class UIRenderer : public Subsystem {
public:
    UIRenderer();
    // Draws into `target` instead (the caller clears it).
    explicit UIRenderer(DrawList& target);
    ~UIRenderer() override;
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // The latest constructed UI renderer that is still alive, or null.
    static UIRenderer* Current();

    int Order() const override { return -10; }
    void BeginGUI() override;

    // The list the UI (and the debug GUI) draws into this frame.
    DrawList& Target();
    // Graphics drawn in the last frame.
    int LastFrameGraphics() const { return m_graphics; }

private:
    DrawList* m_explicit = nullptr;
    DrawList m_own;
    std::vector<UIVertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<Canvas*> m_canvases; // this frame's, refilled every frame
    int m_graphics = 0;
    ScopedCurrent<UIRenderer> m_current;
};

} // namespace Engine::UI
