/*
 * Two late-update components follow the player's display options. One lays a shape over a coloured
 * sprite, picked by hue, and takes its opacity and drawing order from that sprite. The other keeps
 * an animation's enabled flag opposite to the reduced-motion option. Both read their option
 * through one helper that looks it up once a frame, so a changed setting takes effect without a
 * reload.
 */
#include "game/ColourMark.h"

#include "blockpuzzle/GameBoardSlot.h"
#include "engine/core/Time.h"
#include "game/PlayerOptions.h"

#include <algorithm>
#include <cmath>

namespace Tolvane {

namespace {

// The stored frame is the current one plus one, so the initial 0 means not yet read and even frame
// 0 does a lookup.
bool CachedOption(const char* key, std::uint64_t& frame, bool& value) {
    const std::uint64_t now = Engine::Time::FrameCount();
    if (frame != now + 1) {
        frame = now + 1;
        value = PlayerOptions::Get(key);
    }
    return value;
}

} // namespace

bool ColourMark::Enabled() {
    static std::uint64_t frame = 0;
    static bool value = false;
    return CachedOption(PlayerOptions::kColourMarksKey, frame, value);
}

bool MotionGate::Reduced() {
    static std::uint64_t frame = 0;
    static bool value = false;
    return CachedOption(PlayerOptions::kReducedMotionKey, frame, value);
}

int ColourMark::ShapeFor(const Engine::Rgba& c, int shapes) {
    if (shapes <= 0)
        return 0;
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    const float chroma = hi - lo;
    if (chroma < 0.15f)
        return shapes - 1;
    float hue = 0.0f;
    // Adding 6 before the remainder keeps reds that lean to magenta positive: (1, 0, 0.2) gives
    // 5.8, which rounds to 6 and wraps to 0, red.
    if (hi == c.r)
        hue = std::fmod((c.g - c.b) / chroma + 6.0f, 6.0f);
    else if (hi == c.g)
        hue = (c.b - c.r) / chroma + 2.0f;
    else
        hue = (c.r - c.g) / chroma + 4.0f;
    // Sixths centred on red, yellow, green, cyan, blue and magenta.
    const int sixth = static_cast<int>(std::floor(hue + 0.5f)) % 6;
    // Seven shapes keep greys (6) apart from the hues (0 to 5); with four, blue's 4 is cut to 3
    // and shares the greys' shape.
    return std::min(sixth, shapes - 1);
}

void ColourMark::LateUpdate() {
    Engine::SpriteRenderer* src = source.Get();
    Engine::SpriteRenderer* m = mark.Get();
    if (!src || !m)
        return;
    bool show = Enabled() && !shapes.empty() && src->IsActiveAndEnabled();
    if (show && pathTilesOnly) {
        const auto* slot = GetComponent<GameBoardSlot>();
        const std::string state = slot ? slot->GetStateName() : "";
        show = !state.empty() && state != "normal" && state != "highlight" && state != "hint";
    }
    if (m->Enabled() != show)
        m->SetEnabled(show);
    if (!show)
        return;
    const Engine::Rgba c = src->Color();
    m->SetSprite(shapes[static_cast<std::size_t>(ShapeFor(c, static_cast<int>(shapes.size())))]);
    m->SetColor({0.05f, 0.05f, 0.1f, 0.55f * c.a});
    m->SetSortingOrder(src->SortingOrder() + 1);
}

void MotionGate::LateUpdate() {
    Engine::Component* a = animation.Get();
    // Nothing happens while the flag is already right, so onHold runs once per switch-off. The
    // gate owns the flag: an animation disabled elsewhere is enabled again here unless motion is
    // reduced.
    if (!a || a->Enabled() != Reduced())
        return;
    a->SetEnabled(!Reduced());
    if (!a->Enabled() && onHold)
        onHold();
}

} // namespace Tolvane
