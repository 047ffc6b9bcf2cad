#pragma once
// PathPuzzle: the path puzzle over an ordered list of levels. It keeps the player's progress (current
// and highest level, through PlayerStats), starts levels, completes them (particles, game state,
// leaderboard report), and turns pointer drags and direction steps into one path over the board,
// each path cell painted with its connection tile in the level's colour.

#include "blockpuzzle/GameBoard.h"
#include "blockpuzzle/GameBoardDefinition.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Types.h"
#include "engine/ui/Button.h"
#include "scores/SocialProfile.h"
#include "view/CameraController.h"
#include "view/SpriteBackground.h"

#include <vector>

namespace Tolvane {

class PathPuzzle : public Engine::Component {
public:
    // Progress keys, all written through PlayerStats so labels hear every change.
    static constexpr const char* CURRENT_LEVEL_KEY = "pathpuzzle.current.level";
    static constexpr const char* HIGHEST_LEVEL_KEY = "pathpuzzle.highest.level";
    static constexpr const char* CURRENT_LEVEL_NUMBER_KEY = "pathpuzzle.current.level.number";
    static constexpr const char* HIGHEST_LEVEL_NUMBER_KEY = "pathpuzzle.highest.level.number";
    static constexpr const char* TOTAL_LEVEL_KEY = "pathpuzzle.total.level";
    static constexpr const char* LAST_LEVEL_KEY = "pathpuzzle.last.level";

    // Particles burst at every completion.
    static constexpr int kCompletionParticles = 15;

    Engine::Handle<GameBoard> gameBoard;
    // Must carry a sprite renderer and a 2D rigid body; it returns itself to the pool.
    Engine::TemplateRef particleTemplate;
    Engine::Handle<CameraController> cameraZoom;
    Engine::Handle<SpriteBackground> spriteBackground;
    SocialProfile socialProfile;
    Engine::Handle<Engine::UI::Button> prevButton;
    Engine::Handle<Engine::UI::Button> nextButton;
    // At least one colour and one level.
    std::vector<Engine::Rgba> colors;
    std::vector<GameBoardDefinition> gameLevels;

    // Progress. Reads are kept inside the level list as well, so a stored index from a longer list
    // never reaches past its end.
    int CurrentLevelIndex() const;
    void SetCurrentLevelIndex(int value);
    static int HighestLevelIndex();
    static void SetHighestLevelIndex(int value);
    int LevelCount() const { return static_cast<int>(gameLevels.size()); }

    void StartGame();
    void StartGame(bool randomMusic);
    void PrevLevel();
    void SkipLevel();
    void AdvanceLevel();
    void SkipToLastLevel();

    // One step of the path's head; scene data binds them to controls and direction signals.
    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();

    // Paints the path again (after the board lost its look, e.g. on a results screen).
    void RepaintPath();
    // Takes the path back to the start cell alone (the player's reset).
    void ResetPath();

    void OnEnable() override;
    void OnDisable() override;

    // The drawn path, start cell first, and its state (for screens and tests).
    const std::vector<Engine::Int2>& Path() const { return m_selected; }
    Engine::Int2 Head() const { return m_current; }
    bool IsMouseDown() const { return m_mouseDown; }
    bool IsGameComplete() const { return m_gameComplete; }
    const GameBoardDefinition& CurrentLevel() const { return m_currentLevel; }
    Engine::Rgba PathColor() const { return m_color; }

private:
    void StartCurrentLevel();
    void SpawnParticle(Engine::Vec3 position, Engine::Rgba color);
    void SpawnParticles(Engine::Vec3 position, Engine::Rgba color, int count);

    // Drawing.
    void MouseDown(int button);
    void MouseUp(int button);
    void MouseMove(Engine::Vec3 position);
    void Move(Engine::Int2 pos);
    // Cuts back to `pos` when it is on the path, otherwise tries to extend by it.
    void Follow(Engine::Int2 pos);
    void SelectBlock(Engine::Int2 pos);
    bool validatePosition(Engine::Int2 pos) const;
    void resetCurrent(Engine::Int2 pos);
    bool CheckWinCondition() const;
    void UpdateTexture(int index);
    void UpdateTextures();
    bool OnPath(Engine::Int2 pos) const;

    std::vector<Engine::Int2> m_selected;
    Engine::Int2 m_current{0, 0};
    bool m_mouseDown = false;
    bool m_gameComplete = false;
    // Where the pointer was over the board at the last press or drag (world units), so a fast drag
    // can visit every cell it crossed in between.
    Engine::Vec2 m_lastPointer{0.0f};
    GameBoardDefinition m_currentLevel;
    Engine::Rgba m_color = Engine::Colors::White;
};

} // namespace Tolvane
