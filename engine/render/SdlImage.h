#pragma once
// One-time SDL2_image set-up for PNG reading and writing (needs no SDL video).

namespace Engine {
void EnsurePngSupport();
} // namespace Engine
