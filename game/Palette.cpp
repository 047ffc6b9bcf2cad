#include "game/Palette.h"

namespace Tolvane {

std::vector<Engine::Rgba> PathColors() {
    return {
        {1.0f, 0.45f, 0.42f, 1.0f},  // coral
        {1.0f, 0.62f, 0.25f, 1.0f},  // tangerine
        {1.0f, 0.82f, 0.3f, 1.0f},   // sunflower
        {0.62f, 0.86f, 0.36f, 1.0f}, // lime
        {0.3f, 0.85f, 0.65f, 1.0f},  // mint
        {0.32f, 0.7f, 1.0f, 1.0f},   // sky
        {0.55f, 0.58f, 1.0f, 1.0f},  // periwinkle
        {0.78f, 0.48f, 0.95f, 1.0f}, // orchid
        {1.0f, 0.5f, 0.72f, 1.0f},   // rose
    };
}

std::vector<Engine::Rgba> BlockColors() {
    return {
        {0.93f, 0.33f, 0.31f, 1.0f}, // red
        {0.98f, 0.58f, 0.2f, 1.0f},  // orange
        {0.98f, 0.8f, 0.22f, 1.0f},  // yellow
        {0.45f, 0.78f, 0.3f, 1.0f},  // green
        {0.2f, 0.72f, 0.68f, 1.0f},  // teal
        {0.26f, 0.55f, 0.95f, 1.0f}, // blue
        {0.6f, 0.4f, 0.9f, 1.0f},    // purple
        {0.93f, 0.42f, 0.66f, 1.0f}, // pink
    };
}

} // namespace Tolvane
