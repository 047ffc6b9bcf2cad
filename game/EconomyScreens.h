#pragma once
// What the economy's screens share while the scene is built: their game-state names and builders.

#include "engine/audio/AudioClip.h"
#include "game/GameScene.h"
#include "game/SceneBuild.h"

#include <string_view>

namespace Tolvane {

// The synthesised effect of that id, or null.
Engine::AudioClipPtr EffectClip(const SceneBuild& s, std::string_view name);

// A vertical list of rows inside a scroll view of `size` at `position` from the top of `parent`;
// returns the object the rows go under (each row a box anchored at the top, of its own height).
Engine::SceneObject* AddScrollList(SceneBuild& s, Engine::SceneObject* parent, Engine::Vec2 position,
                                   Engine::Vec2 size);

// The item list: themes and music with their icons, prices and owned marks; buy and equip.
void BuildItemListScreen(SceneBuild& s, GameState* state);
// The showroom (the piece themes as turning models) and the "ingame" and "main" panels it and the
// music list open.
void BuildShowroom(SceneBuild& s, GameState* state);
// The music list: a tapped track is bought, or becomes the menu's music.
void BuildTrackList(SceneBuild& s, GameState* state);
// The bank: balance, debt, the bar graph and the lenders with their loans.
void BuildBankScreen(SceneBuild& s, GameState* state);

} // namespace Tolvane
