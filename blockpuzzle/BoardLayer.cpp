/*
 * Registers the board's tag first, then claims its layer index with the engine, so a taken index
 * costs only the layer and a logged error.
 */
#include "blockpuzzle/BoardLayer.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"

#include <string>

namespace Tolvane {

void DefineBoardTagAndLayer() {
    Engine::Tags::Define(BOARD_TAG);
    if (!Engine::LayerMask::Define(BOARD_LAYER_INDEX, BOARD_LAYER))
        Engine::Log::Error("Layer " + std::to_string(BOARD_LAYER_INDEX) + " is taken by '" +
                           Engine::LayerMask::LayerToName(BOARD_LAYER_INDEX) +
                           "', so the \"board\" layer is missing");
}

} // namespace Tolvane
