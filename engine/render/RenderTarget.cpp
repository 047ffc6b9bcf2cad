#include "engine/render/RenderTarget.h"

#include "engine/core/Runtime.h"

#include <algorithm>

namespace Engine {

void RenderTarget::DrawFrame(const FrameDraw& frame, RenderStats& stats) {
    Clear(frame.clear);
    if (!frame.fill.Empty())
        FillRect(frame.fill, frame.fillColor);
    for (int i = 0; i < frame.passCount; ++i) {
        const FrameDraw::Pass& pass = frame.passes[i];
        Draw(*pass.list, pass.clipped ? &pass.clip : nullptr, stats);
    }
}

int RenderTarget::AddEventListener(EventListener listener) {
    m_listeners.push_back(Listener{++m_nextListenerId, std::move(listener)});
    return m_nextListenerId;
}

void RenderTarget::RemoveEventListener(int id) {
    // Only marked here: a listener may remove itself while it runs.
    for (auto& l : m_listeners)
        if (l.id == id)
            l.id = 0;
}

void RenderTarget::Dispatch(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        if (Runtime* rt = Runtime::CurrentOrNull())
            rt->Quit();
    } else if (event.type >= SDL_KEYDOWN && event.type < SDL_CLIPBOARDUPDATE) {
        // Keys, text, pointer, gamepad and touch: the player is here.
        if (Runtime* rt = Runtime::CurrentOrNull())
            rt->NoteInput();
    } else if (event.type == SDL_WINDOWEVENT) {
        m_redrawNeeded = true; // exposed, resized, restored...: what was shown may be gone
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            OnResized();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            m_minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            m_minimised = false;
            OnResized();
            break;
        default:
            break;
        }
    }
    const std::size_t count = m_listeners.size(); // listeners added now wait for the next event
    for (std::size_t i = 0; i < count; ++i)
        if (m_listeners[i].id != 0) {
            EventListener callback = m_listeners[i].callback; // survives a removal during the call
            callback(event);
        }
    std::erase_if(m_listeners, [](const Listener& l) { return l.id == 0; });
}

} // namespace Engine
