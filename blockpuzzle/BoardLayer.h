#pragma once
// The tag and physics layer of the board's slots. The engine knows neither: the game defines
// them at start-up (and so does any scene that builds a board on its own, such as a test).

namespace Tolvane {

inline constexpr const char* BOARD_TAG = "board";
inline constexpr const char* BOARD_LAYER = "board";
inline constexpr int BOARD_LAYER_INDEX = 8;

// Defines the "board" tag and layer; harmless to call again. Logs an error if the layer index is
// already taken by another name.
void DefineBoardTagAndLayer();

} // namespace Tolvane
