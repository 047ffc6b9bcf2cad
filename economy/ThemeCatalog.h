#pragma once
// Themes: items of the category "theme" whose properties set how both puzzles look. The game reads
// the equipped theme with ReadTheme and restyles its boards, paths and pieces; OnItemEquip of the
// store tells it when to do so again. Properties of a theme (all required, checked at load):
//   "background"   "#rrggbb"            the screen behind the board
//   "cell"         "#rrggbb"            an empty board cell
//   "cellShape"    square|rounded|circle the tile look of cells and blocks
//   "pathColors"   "#rrggbb #rrggbb ..." the path puzzle's line colours, one per level in turn
//   "blockColors"  "#rrggbb #rrggbb ..." the colours pieces are dealt in
// Numbers in item properties are whole numbers, so they read alike in every culture.
//
// The slot helpers keep one item of a category equipped (themes, menu music): EquipOnly clears
// the others first, EquipDefault equips the first owned item when none is.

#include "economy/VirtualItem.h"
#include "engine/core/Types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tolvane {

class VirtualStoreManager;

inline constexpr const char* kThemeCategory = "theme";
inline constexpr const char* kMusicCategory = "music";

enum class CellShape { SQUARE, ROUNDED, CIRCLE };

struct BoardTheme {
    Engine::Rgba background{0.0f, 0.0f, 0.0f, 1.0f};
    Engine::Rgba cell{1.0f};
    CellShape cellShape = CellShape::ROUNDED;
    std::vector<Engine::Rgba> pathColors;
    std::vector<Engine::Rgba> blockColors;
};

// The theme an item describes; none, with the first fault in `fault`, when a property is missing
// or malformed.
std::optional<BoardTheme> ReadTheme(const VirtualItem& item, std::string* fault = nullptr);

// The first equipped item of the category in catalogue order, null when none is.
VirtualItem* EquippedItem(const VirtualStoreManager& store, std::string_view category);
// Equips `item` (when it is owned and equipable) and unequips the rest of its category.
void EquipOnly(VirtualStoreManager& store, VirtualItem* item);
// When nothing of the category is equipped, equips its first owned item; returns the equipped one.
VirtualItem* EquipDefault(VirtualStoreManager& store, std::string_view category);

} // namespace Tolvane
