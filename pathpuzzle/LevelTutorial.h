#pragma once
// The pack's opening levels, made by hand: a gentle tutorial that brings in one idea at a time
// (a straight line, corners, filling a room, holes, walls, going back when a turn was wrong).

#include "blockpuzzle/GameBoardDefinition.h"

#include <string>
#include <vector>

namespace Tolvane {

// The tutorial levels in play order (unnamed).
std::vector<GameBoardDefinition> TutorialLevels();

// A level from text rows, top row first: '#' cell, '.' hole, 'S' start.
GameBoardDefinition LevelFromRows(const std::vector<std::string>& rows);

} // namespace Tolvane
